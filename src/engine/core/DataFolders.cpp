/*
 * Works out where the packaged assets and the user's data live, taking an explicit override first,
 * then the binary's location or the environment. AssetsCandidates and UserDataFolderFrom only
 * compute paths from their arguments; FindAssetsFolder and UserDataFolder supply the real process
 * state. No folder is created here.
 */
#include "engine/core/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path RunningBinaryPath() {
  std::error_code ec;
  fs::path path = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : path;
}

std::vector<fs::path> AssetsCandidates(const fs::path& binaryPath) {
  std::vector<fs::path> out;
  if (!binaryPath.empty()) {
    const fs::path dir = binaryPath.parent_path();
    out.push_back(dir / "assets");
    // For /opt/x/bin/app this gives /opt/x/share/isopaint/assets; the ".." is folded as text,
    // without touching the disk.
    out.push_back((dir / ".." / "share" / "isopaint" / "assets").lexically_normal());
  }
  return out;
}

std::optional<fs::path> FindAssetsFolder(std::string_view overrideDir, std::string* error) {
  std::error_code ec;
  // An override that is not a folder ends the search; the candidates are not tried instead.
  if (!overrideDir.empty()) {
    const fs::path dir{std::string(overrideDir)};
    if (fs::is_directory(dir, ec)) return dir;
    if (error) *error = "--assets " + dir.string() + ": not a folder";
    return std::nullopt;
  }
  const auto candidates = AssetsCandidates(RunningBinaryPath());
  for (const auto& dir : candidates) {
    if (fs::is_directory(dir, ec)) return dir;
  }
  if (error) {
    std::string tried;
    for (const auto& dir : candidates) tried += (tried.empty() ? "" : ", ") + dir.string();
    *error = "no assets folder found (tried " + tried + "); pass --assets DIR";
  }
  return std::nullopt;
}

// Searched once and kept, so a folder that appears later goes unnoticed; the path is empty when
// none was found.
const fs::path& DefaultAssetsFolder() {
  static const fs::path found = FindAssetsFolder("").value_or(fs::path());
  return found;
}

fs::path ResourcesRoot(const fs::path& assets) { return assets / "resources"; }
fs::path PackagedDataFolder(const fs::path& assets) { return assets / "data"; }
fs::path ScenesFolder(const fs::path& assets) { return assets / "scenes"; }

fs::path UserDataFolderFrom(std::string_view overrideDir, const char* xdgDataHome, const char* home) {
  if (!overrideDir.empty()) return fs::path(std::string(overrideDir));
  // A relative value is ignored and the home folder is used instead.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    return fs::path(xdgDataHome) / "isopaint";
  }
  if (home && *home) return fs::path(home) / ".local" / "share" / "isopaint";
  return {};
}

fs::path UserDataFolder(std::string_view overrideDir) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // With HOME unset or empty, the account database supplies the home folder.
    if (const passwd* account = ::getpwuid(::getuid())) home = account->pw_dir;
  }
  return UserDataFolderFrom(overrideDir, std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace engine
