// Where the game's folders are.
//
//   assets folder     --assets DIR, else the first folder of AssetsCandidates()
//     resources       <assets>/resources   (Resources root)
//     data            <assets>/data        (packaged, read-only)
//     scenes          <assets>/scenes
//   user data folder  --data-dir DIR, else $XDG_DATA_HOME/isopaint, else $HOME/.local/share/isopaint
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The running binary (/proc/self/exe); empty if it cannot be read.
std::filesystem::path RunningBinaryPath();

// In the order they are tried: <bin dir>/assets (the build tree links it to the source's assets),
// then <bin dir>/../share/isopaint/assets (an installed prefix). No path is compiled in, so an
// installed program works wherever its prefix is moved. An empty binary path gives none.
std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& binaryPath);

// An override that is not a folder is an error (no silent fallback past what the user asked for).
// Returns nullopt with a printable reason in `error` when nothing is found.
std::optional<std::filesystem::path> FindAssetsFolder(std::string_view overrideDir,
                                                      std::string* error = nullptr);

// The folder FindAssetsFolder("") finds, searched once; empty when there is none.
const std::filesystem::path& DefaultAssetsFolder();

std::filesystem::path ResourcesRoot(const std::filesystem::path& assets);
std::filesystem::path PackagedDataFolder(const std::filesystem::path& assets);
std::filesystem::path ScenesFolder(const std::filesystem::path& assets);

// The folder from the given values (a null or empty value counts as unset; a relative
// XDG_DATA_HOME is ignored, as the XDG rules say). Empty if none gives a folder.
std::filesystem::path UserDataFolderFrom(std::string_view overrideDir, const char* xdgDataHome,
                                         const char* home);
// The same from the environment; without HOME, the account's home directory is used.
std::filesystem::path UserDataFolder(std::string_view overrideDir);

}  // namespace engine
