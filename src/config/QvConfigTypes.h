// The stores and snapshots of the two configuration files (namespace QvConfigsParser).
//
//   QvBuildParamsInside / QvProjectInfoInside   process-wide stores, filled by the parser; a field
//                                               that is absent until its file sets it is optional
//   QvBuildParams / QvProjectInfo               snapshots handed to callers: copies of a store made
//                                               at one moment (absent lists become empty ones)
//   banPos                                      the banner anchor, x and y
//   CustomQualitySetting                        one quality preset by device memory
//   BannerMethods() ... BuildTypes()            the allowed values, compared exactly
//   IsValid(value, list)                        whether the list holds the value
//   ReadTruthText(text)                         "true"/"false" in any case, else nullopt
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config::QvConfigsParser {

using TextList = std::vector<std::string>;

struct banPos {
  std::string x;
  std::string y;
  bool operator==(const banPos&) const = default;
};

struct CustomQualitySetting {
  std::int32_t ram = 0;
  std::int32_t qualityLevel = 0;
  std::int32_t masterTextureLimit = 0;
  bool operator==(const CustomQualitySetting&) const = default;
};

struct QvBuildParamsInside {
  std::optional<std::string> bundle;
  std::optional<std::string> innerID;
  std::optional<std::string> platform;
  std::optional<TextList> language;
  bool hasBanner = false;
  std::optional<std::string> build_type;
  bool _loaded = false;

  static QvBuildParamsInside& Instance();
};

struct QvProjectInfoInside {
  std::optional<TextList> availableLanguages;
  std::optional<TextList> resolutions;
  std::optional<std::string> bannerMethod;
  std::optional<banPos> bannerPosition;  // both set together, or neither
  std::optional<std::string> orientation;
  std::optional<std::vector<CustomQualitySetting>> customQualitySettings;
  bool disableAutoInterstitial = false;
  bool advertisingAtTheStart = false;
  float startScreenOpacity = 0;
  std::optional<std::string> enableQvLoggerConsole;
  std::optional<std::string> customCodeDebug;
  std::optional<TextList> debugModeForPlugins;
  std::int32_t interstitialDelay = 0;
  std::shared_ptr<TextList> autoInterstitialScenes;  // shared with the snapshots, not copied
  bool eventConsole = false;
  std::int32_t app_id = 0;
  std::int32_t balancer_app_id = 0;
  std::int32_t offers_app_id = 0;
  bool _loaded = false;

  static QvProjectInfoInside& Instance();
};

struct QvBuildParams {
  std::string bundle;
  std::string innerID;
  std::string platform;
  TextList language;
  bool hasBanner = false;
  std::string build_type;
  bool _loaded = false;

  static QvBuildParams From(const QvBuildParamsInside& store);
};

struct QvProjectInfo {
  TextList availableLanguages;
  TextList resolutions;
  std::string bannerMethod;
  banPos bannerPosition;
  std::string orientation;
  std::vector<CustomQualitySetting> customQualitySettings;
  bool disableAutoInterstitial = false;
  bool advertisingAtTheStart = false;
  float startScreenOpacity = 0;
  std::optional<std::string> enableQvLoggerConsole;
  std::string customCodeDebug;
  TextList debugModeForPlugins;
  std::int32_t interstitialDelay = 0;
  std::shared_ptr<TextList> autoInterstitialScenes;  // null: no scene list at all
  bool eventConsole = false;
  bool _loaded = false;

  static QvProjectInfo From(const QvProjectInfoInside& store);
};

const TextList& BannerPositionsX();
const TextList& BannerPositionsY();
const TextList& BuildTypes();
const TextList& BannerMethods();
const TextList& Orientations();

bool IsValid(std::string_view value, const TextList& list);

// How a switch stored as text reads: "true" or "false" in any letter case; anything else is none.
std::optional<bool> ReadTruthText(std::string_view text);

}  // namespace config::QvConfigsParser
