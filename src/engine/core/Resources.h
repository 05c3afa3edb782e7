// Resources: read-only game data by name, under one root folder (assets/resources).
//
// A name is a relative path of '/'-separated segments without the extension: "Levels/12" finds
// Levels/12 exactly if that file exists, else the first of Levels/12.<ext> in sorted order, where
// <ext> holds no further dot (so every name List() gives loads, and only those).
// Names never leave the root: "..", ".", empty segments, a leading '/', backslashes and NUL bytes
// are refused, and so are hidden segments (".git"), which List() never shows; a refused name logs
// a warning. A missing resource logs nothing: callers decide.
//
// Package roots (AddPackageRoot) are searched after the root, in the order added, for names the
// root does not hold: a downloaded package adds resources but never replaces a shipped one.
// List() shows the root's names only.
//
// Errors: each call that can fail returns std::optional (or an empty result) and, when given a
// ResourceError*, fills it with a code and a message that names the resource and the reason,
// ready to print.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ResourceError {
  enum class Code { None, BadName, NotFound, ReadFailed };
  Code code = Code::None;
  std::string message;
};

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  void AddPackageRoot(std::filesystem::path root);
  const std::vector<std::filesystem::path>& PackageRoots() const { return packageRoots_; }

  // Text content; a leading UTF-8 byte order mark is dropped.
  std::optional<std::string> LoadText(std::string_view name, ResourceError* error = nullptr) const;
  // Exact bytes.
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name, ResourceError* error = nullptr) const;
  bool Exists(std::string_view name) const;
  // The file that `name` resolves to.
  std::optional<std::filesystem::path> Find(std::string_view name, ResourceError* error = nullptr) const;
  // Names (without extension) of the files directly in `folder` ("" is the root), sorted and
  // without duplicates; hidden files are skipped. A missing folder gives an empty list.
  std::vector<std::string> List(std::string_view folder, ResourceError* error = nullptr) const;

  // Why `name` is refused, or "" when it is acceptable.
  static std::string CheckName(std::string_view name);

 private:
  std::optional<std::string> ReadFile(std::string_view name, ResourceError* error) const;
  std::filesystem::path root_;
  std::vector<std::filesystem::path> packageRoots_;
};

}  // namespace engine
