/*
 * Builds the pack in two steps that share only a list of named byte strings. BonusEntries reads
 * the scene files and the models file and generates the levels, holding everything in memory.
 * WritePackage then turns that list into a zip and describes the finished file in info.json. Both
 * return nullopt on failure and put the reason in `error`, which they leave alone on success.
 */
#include "contentpack/BonusPack.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/DownloadCache.h"
#include "levelgen/VoxelFigure.h"

namespace contentpack {

namespace fs = std::filesystem;

namespace {

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The flush pushes buffered bytes out before the state is tested, so a failed write counts here;
  // a file that never opened also gives false.
  return static_cast<bool>(out.flush());
}

}  // namespace

std::optional<std::vector<PackEntry>> BonusEntries(const fs::path& modelsFile, const fs::path& scenesFolder,
                                                   std::string& error) {
  std::vector<PackEntry> entries;
  std::vector<fs::path> scenes;
  std::error_code ec;
  // The error_code forms report a missing or unreadable folder through `ec` instead of throwing.
  for (fs::directory_iterator it(scenesFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") scenes.push_back(it->path());
  if (ec || scenes.empty()) {
    error = scenesFolder.string() + ": no scene files";
    return std::nullopt;
  }
  // Directory order is unspecified, so sorting keeps the entry order, and with it the zip's bytes,
  // the same from run to run.
  std::sort(scenes.begin(), scenes.end());
  for (const fs::path& scene : scenes) {
    auto bytes = ReadFile(scene);
    if (!bytes) {
      error = scene.string() + ": cannot be read";
      return std::nullopt;
    }
    entries.push_back({"scenes/" + scene.filename().string(), std::move(*bytes)});
  }

  const auto text = ReadFile(modelsFile);
  if (!text) {
    error = modelsFile.string() + ": cannot be read";
    return std::nullopt;
  }
  const levelgen::ModelFile models = levelgen::ReadModels(*text);
  if (!models.error.empty()) {
    error = modelsFile.string() + ": " + models.error;
    return std::nullopt;
  }
  const levelgen::Generated levels = levelgen::GenerateLevels(models.models);
  if (!levels.errors.empty()) {
    error = modelsFile.string() + ": " + levels.errors.front();
    return std::nullopt;
  }
  // Level number 1 becomes 201 - 1 + 1, so its entry is resources/Levels/201.json.
  for (const auto& level : levels.levels)
    entries.push_back({"resources/Levels/" + std::to_string(kFirstBonusLevel - 1 + level.number) + ".json", level.text});
  return entries;
}

std::string InfoJson(std::uint64_t size, int version, std::uint32_t checksum) {
  return "{\"size\": " + std::to_string(size) + ", \"version\": " + std::to_string(version) +
         ", \"checksum\": " + std::to_string(checksum) + "}\n";
}

std::optional<Written> WritePackage(const std::vector<PackEntry>& entries, const fs::path& folder, int version,
                                    std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path package = folder / "package";
  int code = 0;
  zip_t* z = zip_open(package.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) {
    error = package.string() + ": cannot be written";
    return std::nullopt;
  }
  constexpr time_t kStamp = 1767225600;  // 2026-01-01: the same bytes from the same entries
  for (const auto& e : entries) {
    // The final 0 leaves the buffer with the caller and libzip reads it only in zip_close, so
    // `entries` must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = src ? zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // A successful zip_file_add takes over the source; only after a failure is it still ours to
      // free.
      if (src) zip_source_free(src);
      error = package.string() + ": cannot add " + e.name + ": " + zip_strerror(z);
      zip_discard(z);
      return std::nullopt;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(z, i, kStamp, 0);
    // The Unix mode sits in the upper 16 bits: 0100644 is 0x81A4, which becomes 0x81A40000.
    zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(S_IFREG | 0644) << 16);
  }
  // The archive is written here. A failed close leaves the handle open, so it must be discarded,
  // after its error text is read.
  if (zip_close(z) != 0) {
    error = package.string() + ": " + zip_strerror(z);
    zip_discard(z);
    return std::nullopt;
  }
  // Must follow zip_close, since the checksum covers the finished file on disk.
  const auto crc = engine::FileCrc32(package);
  if (!crc) {
    error = package.string() + ": cannot be read back";
    return std::nullopt;
  }
  const Written written{fs::file_size(package, ec), *crc};
  if (!WriteFile(folder / "info.json", InfoJson(written.size, version, written.checksum))) {
    error = (folder / "info.json").string() + ": cannot be written";
    return std::nullopt;
  }
  return written;
}

}  // namespace contentpack
