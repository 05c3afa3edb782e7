/*
 * Fetches content packages into one folder per address and hands out the stored copy on later
 * runs. Constructing a PackageDownload either settles at once, from the cache or with a failure,
 * or starts a transfer into a part file. Poll notices when that transfer ends and calls Finish,
 * which checks, unpacks and renames the result into place, all within that one call. Failures go
 * through Fail, which keeps the reason and deletes the temporaries. The two temporary paths also
 * mark ownership: each is cleared once its file has moved on, so the destructor leaves stored data
 * alone.
 */
#include "engine/core/DownloadCache.h"

#include <pwd.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Fills the string from its last digit backwards, four bits a step, so short values keep leading
// zeros: Hex(0x2f, 4) gives "002f".
std::string Hex(std::uint64_t v, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kHex[v & 0xf];
  return out;
}

// FNV-1a: stable across builds and runs, unlike std::hash.
std::string AddressKey(const std::string& address) {
  // The start value and the multiplier decide every folder name, so changing either would leave
  // existing caches unfindable. The 64-bit result always makes 16 hex digits.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char c : address) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return Hex(h, 16);
}

bool IsRemote(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

bool WriteSmallFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushed before the test, so a write that fails only when the buffer goes out, as on a full
  // disk, still shows in the stream's state.
  out.flush();
  return bool(out);
}

// Temporaries of one address: "<version>.part-<pid>" files and "<version>.tmp-<pid>" folders.
bool IsTemporary(const std::string& name) {
  return name.find(".part-") != std::string::npos || name.find(".tmp-") != std::string::npos;
}

}  // namespace

fs::path UserCacheFolderFrom(const char* xdgCacheHome, const char* home) {
  // The tests run left to right, so a null pointer is never read. "/var/c" gives
  // "/var/c/isopaint", while "var/c" falls through to the home folder.
  if (xdgCacheHome && *xdgCacheHome && xdgCacheHome[0] == '/') return fs::path(xdgCacheHome) / "isopaint";
  if (home && *home) return fs::path(home) / ".cache" / "isopaint";
  return {};
}

fs::path DownloadCache::DefaultRoot() {
  const char* home = std::getenv("HOME");
  // The account entry is looked up only when HOME is unset or empty. The string belongs to
  // getpwuid's static storage, so it is used at once and not kept.
  if (!home || !*home)
    if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
  return UserCacheFolderFrom(std::getenv("XDG_CACHE_HOME"), home);
}

std::optional<std::uint32_t> FileCrc32(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<unsigned char> buffer(std::size_t{1} << 20);
  // A null buffer yields the starting value, and each chunk continues from the running one, so the
  // result equals that of a single pass over the whole file. An empty file gives 0.
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
  // fread returns 0 at the end of the file and on an error alike. Only ferror tells them apart,
  // and it must be asked before fclose.
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return static_cast<std::uint32_t>(crc);
}

fs::path DownloadCache::AddressFolder(const std::string& address) const { return root_ / AddressKey(address); }

fs::path DownloadCache::VersionFolder(const std::string& address, int version) const {
  return AddressFolder(address) / std::to_string(version);
}

DownloadCache::CheckResult DownloadCache::Check(const std::string& address, int version) const {
  if (root_.empty()) return {false, "no cache folder (neither XDG_CACHE_HOME nor HOME is set)"};
  // Each step tells "not there" (not cached) from "cannot tell" (an error).
  for (const fs::path& folder : {root_, AddressFolder(address), VersionFolder(address, version)}) {
    std::error_code ec;
    // A link is not followed, so one standing in for a folder is reported as not a folder. The
    // type is looked at before ec because a missing path may set ec as well.
    const fs::file_status st = fs::symlink_status(folder, ec);
    if (st.type() == fs::file_type::not_found) return {false, {}};
    if (ec) return {false, "cannot read " + folder.string() + ": " + ec.message()};
    if (st.type() != fs::file_type::directory) return {false, folder.string() + " is not a folder"};
  }
  const auto stored = ReadWholeFile(AddressFolder(address) / "address");
  if (!stored || *stored != address) return {false, {}};  // another address with the same key, or none
  std::error_code ec;
  const fs::path version_ = VersionFolder(address, version);
  // Only the presence and kind of the three parts are tested here. The archive's bytes are
  // compared with the checksum in TakeFromCache.
  const bool complete = fs::is_regular_file(version_ / "package", ec) && fs::is_directory(version_ / "content", ec) &&
                        fs::is_regular_file(version_ / "scenes", ec);
  if (ec) return {false, "cannot read " + version_.string() + ": " + ec.message()};
  return {complete, {}};
}

std::string DownloadCache::RemoveOtherVersions(const std::string& address, int keep) const {
  const fs::path folder = AddressFolder(address);
  std::string errors;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Names are compared whole: with keep 7, "7" stays but "7.part-812" goes.
    if (name == "address" || name == std::to_string(keep)) continue;
    // Each removal has its own error code, because ec steers the loop and one stubborn entry must
    // not end it.
    std::error_code removeEc;
    fs::remove_all(it->path(), removeEc);
    if (removeEc) errors += (errors.empty() ? "" : "; ") + ("cannot remove " + it->path().string() + ": " + removeEc.message());
  }
  if (ec && ec != std::errc::no_such_file_or_directory)
    errors += (errors.empty() ? "" : "; ") + ("cannot read " + folder.string() + ": " + ec.message());
  return errors;
}

PackageDownload::PackageDownload(const DownloadCache& cache, PackageRequest request)
    : cache_(cache), req_(std::move(request)) {
  // Decided before the cache is consulted, so a remote package without a checksum is refused even
  // when a copy is stored.
  if (req_.checksum == 0) {
    if (IsRemote(req_.address)) {
      Fail("refusing the unverified package " + req_.address + ": a package from a remote address needs a checksum");
      return;
    }
    warning_ = "the package " + req_.address + " has no checksum and is taken unverified";
  }
  if (cache_.root().empty()) {
    Fail("no cache folder (neither XDG_CACHE_HOME nor HOME is set)");
    return;
  }
  if (TakeFromCache()) return;

  const fs::path folder = cache_.AddressFolder(req_.address);
  std::error_code ec;
  // Temporaries left by a run that was killed are never taken; they go before a new fetch.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (IsTemporary(it->path().filename().string())) fs::remove_all(it->path(), ec);
  // The sweep's outcome does not matter: on a first fetch the folder does not exist yet. What
  // counts is whether it can be made now.
  ec.clear();
  fs::create_directories(folder, ec);
  if (ec) {
    Fail("cannot make the cache folder " + folder.string() + ": " + ec.message());
    return;
  }
  // Version 3 in process 812 gives "3.part-812" and "3.tmp-812", names that IsTemporary matches.
  // They lie beside the final folder, so the renames in Finish move entries and copy no data.
  partFile_ = folder / (std::to_string(req_.version) + ".part-" + std::to_string(::getpid()));
  tempFolder_ = folder / (std::to_string(req_.version) + ".tmp-" + std::to_string(::getpid()));
  WebRequestOptions options = req_.transfer;
  options.outputFile = partFile_.string();
  request_ = WebRequest::Get(req_.address, options);
}

PackageDownload::~PackageDownload() {
  // The transfer is cancelled before its output file is deleted.
  request_.Cancel();
  std::error_code ec;
  if (!partFile_.empty()) fs::remove(partFile_, ec);
  if (!tempFolder_.empty()) fs::remove_all(tempFolder_, ec);
}

// Members are filled only after the last check has passed, so a false return leaves the object
// untouched and the constructor goes on to fetch.
bool PackageDownload::TakeFromCache() {
  const auto check = cache_.Check(req_.address, req_.version);
  if (!check.cached) return false;
  const fs::path version = cache_.VersionFolder(req_.address, req_.version);
  if (req_.checksum != 0) {
    const auto crc = FileCrc32(version / "package");
    if (!crc || *crc != req_.checksum) return false;  // damaged on disk: fetched anew and replaced
  }
  const auto list = ReadWholeFile(version / "scenes");
  if (!list) return false;
  std::istringstream lines(*list);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) scenes_.push_back(line);
  content_ = version / "content";
  fromCache_ = true;
  state_ = State::Done;
  return true;
}

float PackageDownload::progress() const {
  // Tested first because a package taken from the cache never had a request to ask.
  if (state_ == State::Done) return 1.0f;
  return request_.valid() ? request_.progress() : 0.0f;
}

void PackageDownload::Fail(std::string error) {
  state_ = State::Failed;
  error_ = std::move(error);
  std::error_code ec;
  if (!partFile_.empty()) fs::remove(partFile_, ec);
  if (!tempFolder_.empty()) fs::remove_all(tempFolder_, ec);
}

void PackageDownload::Poll() {
  // The state test keeps Finish from running twice and covers downloads that settled in the
  // constructor, where no request was started.
  if (state_ != State::Downloading || !request_.done()) return;
  Finish();
}

void PackageDownload::Finish() {
  const WebResult& r = request_.result();
  if (!r.ok) {
    Fail("the package " + req_.address + " could not be downloaded: " + r.error);
    return;
  }
  // The archive is checked before it is unpacked, so bytes that fail the checksum never reach
  // ExtractPackage.
  if (req_.checksum != 0) {
    const auto crc = FileCrc32(partFile_);
    if (!crc) {
      Fail("the downloaded package " + partFile_.string() + " cannot be read");
      return;
    }
    if (*crc != req_.checksum) {
      Fail("the package " + req_.address + " fails its checksum: expected " + std::to_string(req_.checksum) +
           ", got " + std::to_string(*crc));
      return;
    }
  }
  std::error_code ec;
  // create_directory reports no error for a folder that already exists, so old contents have to go
  // first or they would mix with the new ones.
  fs::remove_all(tempFolder_, ec);
  fs::create_directory(tempFolder_, ec);
  if (ec) {
    Fail("cannot make " + tempFolder_.string() + ": " + ec.message());
    return;
  }
  const PackageContents contents = ExtractPackage(partFile_, tempFolder_ / "content", req_.limits);
  if (!contents.ok) {
    Fail(contents.error);
    return;
  }
  std::string list;
  for (const auto& s : contents.scenes) list += s + "\n";
  // The archive is kept beside its contents because TakeFromCache computes the checksum from it on
  // later runs.
  fs::rename(partFile_, tempFolder_ / "package", ec);
  // The address file is written before the version gets its final name: Check compares it first
  // and would not count the version as cached without it.
  if (ec || !WriteSmallFile(tempFolder_ / "scenes", list) ||
      !WriteSmallFile(cache_.AddressFolder(req_.address) / "address", req_.address)) {
    Fail("cannot store the package in " + tempFolder_.string() + (ec ? ": " + ec.message() : ""));
    return;
  }
  partFile_.clear();
  // The version appears under its own name only now, complete; whatever stood there is replaced.
  const fs::path version = cache_.VersionFolder(req_.address, req_.version);
  // A folder cannot be renamed onto one that has entries, so the old version goes first. Its
  // removal error is dropped because the rename reports whatever still stands in the way.
  fs::remove_all(version, ec);
  ec.clear();
  fs::rename(tempFolder_, version, ec);
  if (ec) {
    Fail("cannot store the package as " + version.string() + ": " + ec.message());
    return;
  }
  tempFolder_.clear();
  // Old versions that cannot be removed do not fail the download: the new one is already in place,
  // and the text goes to cleanupError.
  if (const std::string errors = cache_.RemoveOtherVersions(req_.address, req_.version); !errors.empty())
    cleanupError_ = errors;
  content_ = version / "content";
  scenes_ = contents.scenes;
  state_ = State::Done;
}

}  // namespace engine
