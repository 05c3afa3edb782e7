// The bonus pack: the content package the game ships in assets/data/AssetBundles/Linux, built from
// the bonus models (levels 201 onwards, clear of the shipped 1-120) and the bonus scenes.
//
//   BonusEntries(models, scenes)        the package's entries: scenes/NAME.json for each scene file,
//                                       resources/Levels/<100 + n>.json for the n-th model
//   WritePackage(entries, folder, v)    writes folder/package (a zip, entries in the given order,
//                                       fixed timestamps so equal entries give equal bytes) and
//                                       folder/info.json with its size, version v and CRC-32
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace contentpack {

inline constexpr int kFirstBonusLevel = 201;

struct PackEntry {
  std::string name;
  std::string bytes;
  bool operator==(const PackEntry&) const = default;
};

std::optional<std::vector<PackEntry>> BonusEntries(const std::filesystem::path& modelsFile,
                                                   const std::filesystem::path& scenesFolder, std::string& error);

struct Written {
  std::uint64_t size = 0;
  std::uint32_t checksum = 0;
};
std::optional<Written> WritePackage(const std::vector<PackEntry>& entries, const std::filesystem::path& folder,
                                    int version, std::string& error);

std::string InfoJson(std::uint64_t size, int version, std::uint32_t checksum);

// The shipped pack's version: raise it whenever the pack's bytes change, or players' download
// caches (kept by address and version) go on serving the old pack.
inline constexpr int kShippedVersion = 2;

}  // namespace contentpack
