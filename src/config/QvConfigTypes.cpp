/*
 * Holds the process-wide stores for the build and project files, turns them into snapshots, and
 * supplies the allowed-value lists with the checks used on configuration text. Stores and lists
 * are function-local statics, built on first use, so the references handed out stay valid while
 * the program runs.
 */
#include "config/QvConfigTypes.h"

#include <algorithm>
#include <cctype>

namespace config::QvConfigsParser {

QvBuildParamsInside& QvBuildParamsInside::Instance() {
  static QvBuildParamsInside store;
  return store;
}

QvProjectInfoInside& QvProjectInfoInside::Instance() {
  static QvProjectInfoInside store;
  return store;
}

// Absent text becomes an empty string, so a snapshot cannot tell a missing entry from an empty
// one.
QvBuildParams QvBuildParams::From(const QvBuildParamsInside& store) {
  QvBuildParams p;
  p.bundle = store.bundle.value_or("");
  p.innerID = store.innerID.value_or("");
  p.platform = store.platform.value_or("");
  p.language = store.language.value_or(TextList{});
  p.hasBanner = store.hasBanner;
  p.build_type = store.build_type.value_or("");
  p._loaded = store._loaded;
  return p;
}

// The store's three app id fields have no counterpart in the snapshot and are not carried over.
QvProjectInfo QvProjectInfo::From(const QvProjectInfoInside& store) {
  QvProjectInfo p;
  p.availableLanguages = store.availableLanguages.value_or(TextList{});
  p.resolutions = store.resolutions.value_or(TextList{});
  p.bannerMethod = store.bannerMethod.value_or("");
  p.bannerPosition = store.bannerPosition.value_or(banPos{});
  p.orientation = store.orientation.value_or("");
  p.customQualitySettings = store.customQualitySettings.value_or(std::vector<CustomQualitySetting>{});
  p.disableAutoInterstitial = store.disableAutoInterstitial;
  p.advertisingAtTheStart = store.advertisingAtTheStart;
  p.startScreenOpacity = store.startScreenOpacity;
  // Stays optional, unlike the other texts, so callers can still tell unset from empty.
  p.enableQvLoggerConsole = store.enableQvLoggerConsole;
  p.customCodeDebug = store.customCodeDebug.value_or("");
  p.debugModeForPlugins = store.debugModeForPlugins.value_or(TextList{});
  p.interstitialDelay = store.interstitialDelay;
  // Copies the pointer only: a change made to the list itself shows in earlier snapshots too, and
  // null stays null.
  p.autoInterstitialScenes = store.autoInterstitialScenes;
  p.eventConsole = store.eventConsole;
  p._loaded = store._loaded;
  return p;
}

const TextList& BannerPositionsX() {
  static const TextList list{"left", "center", "right"};
  return list;
}
const TextList& BannerPositionsY() {
  static const TextList list{"top", "center", "bottom"};
  return list;
}
const TextList& BuildTypes() {
  static const TextList list{"release", "test", "screenshot"};
  return list;
}
const TextList& BannerMethods() {
  static const TextList list{"none", "file", "check", "mapp", "xml", "del", "script"};
  return list;
}
const TextList& Orientations() {
  static const TextList list{"ll", "lr", "p", "pud", "ar"};
  return list;
}

// Case matters: "release" is in BuildTypes(), "Release" is not. An empty list holds nothing.
bool IsValid(std::string_view value, const TextList& list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::optional<bool> ReadTruthText(std::string_view text) {
  // Only the text is lowered, so `word` must already be lower case. Sizes are compared first,
  // which keeps std::equal from reading past the end of `word`.
  auto equalsLower = [text](std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  if (equalsLower("true")) return true;
  if (equalsLower("false")) return false;
  // "TRUE" reads as true, but "1", "true " and empty text end here, distinct from a stated false.
  return std::nullopt;
}

}  // namespace config::QvConfigsParser
