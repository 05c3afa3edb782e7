/*
 * Resolves resource names to files and reads them. Find is the centre: it vets the name with
 * CheckName, then tries the main root and each package root in turn through FindUnder. ReadFile
 * builds on Find, and the text and byte loaders build on ReadFile, so a failure at any stage has
 * already filled the caller's error when it reaches them. List vets its folder the same way but
 * scans only the main root.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {


void Fill(ResourceError* error, ResourceError::Code code, std::string message) {
  if (error) *error = {code, std::move(message)};
}

// The error_code overload makes a missing or unreadable path plain false instead of an exception.
// A directory is false too.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Entry names with a single extension and no leading dot, split into (name, file name).
std::vector<std::pair<std::string, std::string>> Entries(const fs::path& dir, std::error_code& ec) {
  std::vector<std::pair<std::string, std::string>> out;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code from `ec`: one entry whose type cannot be read is skipped, while `ec`
    // reports only a failure of the scan itself.
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string file = it->path().filename().string();
    if (file.empty() || file[0] == '.') continue;
    // Splits at the last dot, so "a.b.txt" is listed as "a.b" and cannot be found as "a".
    const auto dot = file.rfind('.');
    out.emplace_back(dot == std::string::npos ? file : file.substr(0, dot), file);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return out;
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

void Resources::AddPackageRoot(fs::path root) {
  // Paths are compared as written, without touching the disk. Adding one again keeps its first
  // place in the search order.
  if (std::find(packageRoots_.begin(), packageRoots_.end(), root) == packageRoots_.end())
    packageRoots_.push_back(std::move(root));
}

namespace {
std::optional<fs::path> FindUnder(const fs::path& root, std::string_view name) {
  const fs::path exact = root / fs::path(std::string(name));
  // With both a folder "Levels" and a file "Levels.json", the name "Levels" fails here because the
  // folder is no file, and the scan below finds Levels.json.
  if (IsFile(exact)) return exact;
  const std::string stem = exact.filename().string();
  std::error_code ec;
  for (const auto& [entryName, file] : Entries(exact.parent_path(), ec)) {
    // Entries come sorted by file name, so of "12.json" and "12.txt" the first wins on every run.
    // The size test leaves out a file without extension, which the exact check has already tried.
    if (entryName == stem && file.size() > stem.size()) return exact.parent_path() / file;
  }
  return std::nullopt;
}
}  // namespace

std::string Resources::CheckName(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
  if (name.find('\\') != std::string_view::npos) return "the name holds a backslash; use '/'";
  if (name.front() == '/') return "the name is an absolute path";
  // Walks the segments between slashes. A trailing slash, as in "Levels/", leaves `start` at the
  // end of the name, where substr gives an empty segment that is refused.
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    const std::string_view segment =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Must come before front(), which needs a character. ".." and "." are tested before the hidden
    // check, which would also catch them, so that they get their own messages.
    if (segment.empty()) return "the name has an empty segment";
    if (segment == "..") return "the name climbs out with \"..\"";
    if (segment == ".") return "the name has a \".\" segment";
    if (segment.front() == '.') return "the name has a hidden segment \"" + std::string(segment) + "\"";
    if (slash == std::string_view::npos) return {};
    start = slash + 1;
  }
}

std::optional<fs::path> Resources::Find(std::string_view name, ResourceError* error) const {
  if (const std::string why = CheckName(name); !why.empty()) {
    const std::string message = "resource \"" + Printable(name) + "\" refused: " + why;
    LogWarning(message);
    Fill(error, ResourceError::Code::BadName, message);
    return std::nullopt;
  }
  if (auto found = FindUnder(root_, name)) return found;
  for (const fs::path& root : packageRoots_)
    if (auto found = FindUnder(root, name)) return found;
  Fill(error, ResourceError::Code::NotFound,
       "resource \"" + std::string(name) + "\" not found under " + root_.string());
  return std::nullopt;
}

// Passes no error, but a refused name still logs its warning in Find.
bool Resources::Exists(std::string_view name) const { return Find(name).has_value(); }

std::optional<std::string> Resources::ReadFile(std::string_view name, ResourceError* error) const {
  const auto path = Find(name, error);
  if (!path) return std::nullopt;
  auto data = ReadWholeFile(*path);
  if (!data)
    Fill(error, ResourceError::Code::ReadFailed,
         "resource \"" + std::string(name) + "\" could not be read from " + path->string());
  return data;
}

std::optional<std::string> Resources::LoadText(std::string_view name, ResourceError* error) const {
  auto text = ReadFile(name, error);
  // The UTF-8 byte order mark is three bytes long. LoadBytes keeps it.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name,
                                                              ResourceError* error) const {
  const auto data = ReadFile(name, error);
  if (!data) return std::nullopt;
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

std::vector<std::string> Resources::List(std::string_view folder, ResourceError* error) const {
  fs::path dir = root_;
  // The empty folder means the root and must bypass CheckName, which refuses empty names.
  if (!folder.empty()) {
    if (const std::string why = CheckName(folder); !why.empty()) {
      const std::string message = "resource folder \"" + Printable(folder) + "\" refused: " + why;
      LogWarning(message);
      Fill(error, ResourceError::Code::BadName, message);
      return {};
    }
    dir /= fs::path(std::string(folder));
  }
  std::error_code ec;
  std::vector<std::string> names;
  for (auto& entry : Entries(dir, ec)) names.push_back(std::move(entry.first));
  // A scan that fails part-way also ends here, so a partial list is never returned.
  if (ec) {
    Fill(error, ResourceError::Code::NotFound,
         "resource folder \"" + std::string(folder) + "\" not found under " + root_.string());
    return {};
  }
  // Entries are ordered by file name, which is not name order: "a-b.txt" sorts before "a.txt", yet
  // "a" sorts before "a-b". std::unique drops only neighbours, so the names must be sorted again
  // first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace engine
