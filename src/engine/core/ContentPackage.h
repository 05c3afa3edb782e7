// Content packages: a zip archive of scene files and the resources they use, unpacked into a folder.
//
//   scenes/NAME.json         a scene, registered by NAME (a plain name: letters, digits, '_', '-')
//   resources/FOLDER/NAME.x  a resource, found by the name "FOLDER/NAME" once the package is loaded
//
//   ExtractPackage(zip, folder, limits)   checks every entry, then unpacks them all into `folder`
//                                         (which must not exist yet); on any fault nothing stays
//   PackageSceneName(entry)               "NAME" for "scenes/NAME.json", "" for anything else
//
// A package is untrusted input. Refused, with one line naming the entry and why: names that are
// empty, absolute ("/x", "C:x"), hold a backslash, a NUL or control byte, a "." or ".." segment or an
// empty one; links and other special files; encrypted entries; duplicates; more entries than
// `maxEntries`; more bytes in total than `maxTotalBytes` (counted as they are unpacked, so a header
// that lies about its size is caught too); a damaged archive. Files are created exclusively and
// links are never followed, so nothing is written outside `folder`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PackageLimits {
  std::uint64_t maxTotalBytes = std::uint64_t{256} << 20;
  std::uint64_t maxEntries = 10000;
};

struct PackageContents {
  bool ok = false;
  std::string error;                 // why !ok, ready to print
  std::vector<std::string> entries;  // the file entries' names, in archive order
  std::vector<std::string> scenes;   // entries under "scenes/" that name a scene, in archive order
  std::uint64_t totalBytes = 0;
};

PackageContents ExtractPackage(const std::filesystem::path& zipFile, const std::filesystem::path& folder,
                               const PackageLimits& limits = {});

// Why an entry name is refused, or "" when it is acceptable (a trailing '/' marks a folder).
std::string CheckPackageEntryName(std::string_view name);

std::string PackageSceneName(std::string_view entry);

inline constexpr std::string_view kPackageScenesFolder = "scenes/";
inline constexpr std::string_view kPackageResourcesFolder = "resources";

}  // namespace engine
