// The stores and snapshots of the start parser's configuration path (namespace ConfigsParser).
//
//   ProjectInfoInside   process-wide: the project file's languages, `_loaded`
//   BuildParamsInside   process-wide: the build file's languages and build type, `_loaded`
//   ProjectInfo         snapshot of ProjectInfoInside (absent lists become empty)
//   BuildParams         snapshot of BuildParamsInside
//   TextList            a list read from a JSON array: an element that is not a string is absent
//
// This path fills only the languages and the build type; the snapshots' other fields stay empty
// or false.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace config::ConfigsParser {

using TextList = std::vector<std::optional<std::string>>;

struct ProjectInfoInside {
  std::optional<TextList> availableLanguages;
  bool _loaded = false;

  static ProjectInfoInside& Instance();
};

struct BuildParamsInside {
  std::optional<TextList> language;
  std::optional<std::string> build_type;
  bool _loaded = false;

  static BuildParamsInside& Instance();
};

struct banPos {
  std::string x;
  std::string y;
};

struct ProjectInfo {
  TextList availableLanguages;
  std::vector<std::string> resolutions;
  std::string bannerMethod;
  banPos bannerPosition;
  std::string orientation;
  bool _loaded = false;

  static ProjectInfo From(const ProjectInfoInside& store);
};

struct BuildParams {
  std::string bundle;
  std::string innerID;
  std::string platform;
  TextList language;
  bool hasBanner = false;
  std::string build_type;
  bool _loaded = false;

  static BuildParams From(const BuildParamsInside& store);
};

// The values allowed for "build_type", compared exactly.
inline const std::vector<std::string>& BuildTypes() {
  static const std::vector<std::string> types{"release", "test", "screenshot"};
  return types;
}

}  // namespace config::ConfigsParser
