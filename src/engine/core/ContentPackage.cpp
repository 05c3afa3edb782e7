/*
 * Unpacks a zip archive in two passes: the first judges every entry from the archive's directory,
 * the second creates the folder and streams the files into it. Each libzip call goes through the
 * function table behind Zip(), whose error must be looked at before its pointers are used. Faults
 * found before the folder exists return directly and leave the disk untouched. Faults after that
 * go through the fail lambda, which deletes the folder again, so a caller gets the whole package
 * or an error.
 */
#include "engine/core/Log.h"
#include "engine/core/ContentPackage.h"
#include "engine/core/LateLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// libzip is opened with the first package to unpack, not at start: it brings libcrypto, 1.6 MiB of
// resident libraries that most runs never use.
struct ZipApi {
  // The decltype operands are never evaluated, so these take their signatures from zip.h without
  // making the program link against libzip.
  decltype(&zip_open) open = nullptr;
  decltype(&zip_discard) discard = nullptr;
  decltype(&zip_error_init_with_code) error_init_with_code = nullptr;
  decltype(&zip_error_strerror) error_strerror = nullptr;
  decltype(&zip_error_fini) error_fini = nullptr;
  decltype(&zip_get_num_entries) get_num_entries = nullptr;
  decltype(&zip_stat_init) stat_init = nullptr;
  decltype(&zip_stat_index) stat_index = nullptr;
  decltype(&zip_file_get_external_attributes) file_get_external_attributes = nullptr;
  decltype(&zip_fopen_index) fopen_index = nullptr;
  decltype(&zip_fread) fread = nullptr;
  decltype(&zip_fclose) fclose = nullptr;
  decltype(&zip_strerror) strerror = nullptr;
  decltype(&zip_file_strerror) file_strerror = nullptr;
  std::string error;  // why it could not be loaded; empty when it was
};

// The static is filled on the first call and kept for the life of the process, so a failed load is
// remembered too and not tried again.
const ZipApi& Zip() {
  static const ZipApi api = [] {
    ZipApi z;
    LateLibrary lib("libzip.so.4", "libzip");
    lib.Load(z.open, "zip_open");
    lib.Load(z.discard, "zip_discard");
    lib.Load(z.error_init_with_code, "zip_error_init_with_code");
    lib.Load(z.error_strerror, "zip_error_strerror");
    lib.Load(z.error_fini, "zip_error_fini");
    lib.Load(z.get_num_entries, "zip_get_num_entries");
    lib.Load(z.stat_init, "zip_stat_init");
    lib.Load(z.stat_index, "zip_stat_index");
    lib.Load(z.file_get_external_attributes, "zip_file_get_external_attributes");
    lib.Load(z.fopen_index, "zip_fopen_index");
    lib.Load(z.fread, "zip_fread");
    lib.Load(z.fclose, "zip_fclose");
    lib.Load(z.strerror, "zip_strerror");
    lib.Load(z.file_strerror, "zip_file_strerror");
    z.error = std::move(lib.error);
    return z;
  }();
  return api;
}

// Discarding rather than closing suits an archive that is only read: there are no changes to write
// back.
struct ZipCloser {
  void operator()(zip_t* z) const { Zip().discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Closes the descriptor on every way out of the scope, early returns included; -1 means there is
// nothing to close.
struct FdCloser {
  int fd = -1;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

std::string Quoted(std::string_view name) { return "\"" + Printable(name) + "\""; }

// A write may take only part of the data, so the loop goes on from where it stopped: if 40000 of
// 65536 bytes are taken, the next call gets 25536. A call interrupted by a signal is repeated. A
// result of 0 counts as failure, or the loop could spin forever.
bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Compares against ASCII ranges, so the locale has no say. Dots and slashes fail, which keeps
// "scenes/a/b.json" from naming a scene.
bool IsPlainName(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (const char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

}  // namespace

std::string CheckPackageEntryName(std::string_view name) {
  if (name.empty()) return "the name is empty";
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and pass for
  // control bytes.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return "the name holds a control byte";
  if (name.find('\\') != std::string_view::npos) return "the name holds a backslash";
  if (name.front() == '/') return "the name is an absolute path";
  if (name.size() >= 2 && name[1] == ':') return "the name starts with a drive";
  // Only one slash is dropped: "a/" becomes "a", but "a//" becomes "a/", whose last segment is
  // empty and is refused below.
  if (name.back() == '/') name.remove_suffix(1);  // a folder entry
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    const std::string_view segment =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty()) return "the name has an empty segment";
    if (segment == "..") return "the name climbs out with \"..\"";
    if (segment == ".") return "the name has a \".\" segment";
    if (slash == std::string_view::npos) return {};
    start = slash + 1;
  }
}

std::string PackageSceneName(std::string_view entry) {
  if (!entry.starts_with(kPackageScenesFolder) || !entry.ends_with(".json")) return {};
  // The prefix and suffix cannot overlap, so both cuts stay in range. "scenes/Main.json" leaves
  // "Main"; "scenes/.json" leaves an empty name, which IsPlainName rejects.
  entry.remove_prefix(kPackageScenesFolder.size());
  entry.remove_suffix(5);
  return IsPlainName(entry) ? std::string(entry) : std::string();
}

PackageContents ExtractPackage(const fs::path& zipFile, const fs::path& folder, const PackageLimits& limits) {
  PackageContents out;
  // Call this only once the folder has been created here, since it removes the folder with all its
  // contents. A failing removal is ignored so that the first reason is the one reported.
  auto fail = [&](std::string why) {
    out.ok = false;
    out.error = "package " + zipFile.string() + ": " + std::move(why);
    out.entries.clear();
    out.scenes.clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return out;
  };

  if (!Zip().error.empty()) {
    out.error = "package " + zipFile.string() + ": cannot be unpacked: " + Zip().error;
    return out;
  }
  int code = 0;
  ZipHandle zip(Zip().open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!zip) {
    zip_error_t error;
    Zip().error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before the object is finalised.
    std::string why = std::string("not a readable zip archive: ") + Zip().error_strerror(&error);
    Zip().error_fini(&error);
    out.error = "package " + zipFile.string() + ": " + why;
    return out;  // nothing was made yet; `folder` is not ours to remove
  }
  const zip_int64_t count = Zip().get_num_entries(zip.get(), 0);
  if (count < 0) {
    out.error = "package " + zipFile.string() + ": cannot count its entries";
    return out;
  }
  if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
    out.error = "package " + zipFile.string() + ": " + std::to_string(count) + " entries, more than " +
                std::to_string(limits.maxEntries);
    return out;
  }

  // First every entry is checked, so a bad one anywhere refuses the package before a byte is written.
  struct Entry {
    zip_uint64_t index;
    std::string name;
    bool folder;
    zip_uint64_t size;
  };
  std::vector<Entry> entries;
  std::set<std::string> seen;
  std::uint64_t declared = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    Zip().stat_init(&st);
    if (Zip().stat_index(zip.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      out.error = "package " + zipFile.string() + ": entry " + std::to_string(i) + " cannot be read";
      return out;
    }
    std::string name = st.name;
    auto refuse = [&](const std::string& why) {
      out.error = "package " + zipFile.string() + ": entry " + Quoted(name) + " refused: " + why;
      return out;
    };
    if (const std::string why = CheckPackageEntryName(name); !why.empty()) return refuse(why);
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // For entries made on Unix the upper 16 bits hold the file mode: 0120777 masks to the symlink
    // type and is refused, 0100644 to a regular file. A type of 0 means none was recorded and is
    // accepted.
    if (Zip().file_get_external_attributes(zip.get(), i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
      const unsigned type = (attributes >> 16) & S_IFMT;
      if (type != 0 && type != S_IFREG && type != S_IFDIR) return refuse("it is a link or a special file");
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
      return refuse("it is encrypted");
    const bool isFolder = name.back() == '/';
    // Without the slash, a file "a" and a folder "a/" share one key and count as duplicates.
    if (isFolder) name.pop_back();
    if (!seen.insert(name).second) return refuse("it is listed twice");
    // An entry with no recorded size counts as 0, so the write pass refuses it at its first byte.
    const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    if (!isFolder) {
      declared += size;
      if (declared > limits.maxTotalBytes)
        return refuse("the package unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes");
    }
    entries.push_back({i, std::move(name), isFolder, size});
  }

  std::error_code ec;
  // An existing folder gives false with no error code, hence the two messages. Only the last level
  // is created, so the parent must exist.
  if (!fs::create_directory(folder, ec)) {
    out.error = "package " + zipFile.string() + ": cannot make " + folder.string() +
                (ec ? ": " + ec.message() : ": it exists already");
    return out;
  }
  std::vector<char> buffer(std::size_t{1} << 16);
  for (const Entry& e : entries) {
    const fs::path target = folder / fs::path(e.name);
    if (e.folder) {
      fs::create_directories(target, ec);
      if (ec) return fail("cannot make " + target.string() + ": " + ec.message());
      continue;
    }
    // Archives need not list a folder before its files. If an earlier entry made "a" a file, "a/b"
    // fails here.
    fs::create_directories(target.parent_path(), ec);
    if (ec) return fail("cannot make " + target.parent_path().string() + ": " + ec.message());
    // Exclusive creation also catches distinct names that the file system treats as one, such as
    // by ignoring case. The mode is fixed, so permissions stored in the archive are not carried
    // over.
    FdCloser fd{::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (fd.fd < 0) return fail("cannot write " + target.string() + ": " + std::strerror(errno));
    zip_file_t* file = Zip().fopen_index(zip.get(), e.index, 0);
    if (!file) return fail("entry " + Quoted(e.name) + " cannot be opened: " + Zip().strerror(zip.get()));
    std::uint64_t entryBytes = 0;
    std::string readError;
    // Errors leave the loop by break, not return, because the entry must still be closed below.
    // Both limits are tested before the write, so the chunk that exceeds one never reaches the
    // disk.
    for (;;) {
      const zip_int64_t n = Zip().fread(file, buffer.data(), buffer.size());
      if (n < 0) {
        readError = Zip().file_strerror(file);
        break;
      }
      if (n == 0) break;
      entryBytes += static_cast<std::uint64_t>(n);
      out.totalBytes += static_cast<std::uint64_t>(n);
      if (entryBytes > e.size) {
        readError = "it holds more than its header says";
        break;
      }
      if (out.totalBytes > limits.maxTotalBytes) {
        readError = "the package unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
        break;
      }
      if (!WriteAll(fd.fd, buffer.data(), static_cast<std::size_t>(n))) {
        readError = std::string("cannot write: ") + std::strerror(errno);
        break;
      }
    }
    // Closing can report damage of its own, but an error from the loop came first and is kept.
    if (Zip().fclose(file) != 0 && readError.empty()) readError = "it is damaged";
    if (readError.empty() && entryBytes != e.size) readError = "it is shorter than its header says";
    if (!readError.empty()) return fail("entry " + Quoted(e.name) + " refused: " + readError);
    out.entries.push_back(e.name);
    // The short name serves only as a test; the list receives the full entry name.
    if (std::string scene = PackageSceneName(e.name); !scene.empty()) out.scenes.push_back(e.name);
  }
  out.ok = true;
  return out;
}

}  // namespace engine
