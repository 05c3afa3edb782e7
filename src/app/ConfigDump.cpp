/*
 * Copies the two configuration stores into JSON, field by field and in a fixed order. Small
 * helpers turn unset optionals into null, texts and lists into copies held by the document, and a
 * float into its short decimal. BuildStore and ProjectStore each assemble one object from these,
 * and FillConfigDump joins the two under the parser's own flags. Because the values are copies,
 * later changes to a store do not reach a dump already built.
 */
#include "app/ConfigDump.h"

#include <charconv>

#include "app/Dump.h"
#include "app/NumberText.h"
#include "config/QvParseJsonConfig.h"

namespace app {

namespace {

namespace qv = config::QvConfigsParser;
using Alloc = rapidjson::Document::AllocatorType;

// The length is passed explicitly, so a NUL inside the text does not cut it short.
rapidjson::Value Str(const std::string& text, Alloc& a) {
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), a);
}

// Keeps unset apart from empty: nullopt gives null, while an empty string gives "".
rapidjson::Value Text(const std::optional<std::string>& text, Alloc& a) {
  return text ? Str(*text, a) : rapidjson::Value();
}

rapidjson::Value List(const qv::TextList& list, Alloc& a) {
  rapidjson::Value out(rapidjson::kArrayType);
  for (const auto& s : list) out.PushBack(Str(s, a), a);
  return out;
}

// The same distinction for lists: unset is null, set but empty is []. The overload above does the
// copying.
rapidjson::Value List(const std::optional<qv::TextList>& list, Alloc& a) {
  return list ? List(*list, a) : rapidjson::Value();
}

// 0.95f dumps as 0.95, not 0.949999988079071.
double Shortest(float value) {
  char buffer[32];
  // With no precision given, to_chars writes the fewest digits that read back as the same float,
  // which fits well within 32 characters. It adds no terminating NUL, so the length has to come
  // from end: 4 for "0.95".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  // Parsing the short text gives the double nearest to that decimal, where a direct conversion
  // would keep the float's binary error. If the text does not parse, the float is widened as it
  // is.
  return ParseNumber(std::string_view(buffer, static_cast<std::size_t>(end - buffer))).value_or(value);
}

rapidjson::Value BuildStore(Alloc& a) {
  const auto& s = qv::QvBuildParamsInside::Instance();
  rapidjson::Value out(rapidjson::kObjectType);
  out.AddMember("bundle", Text(s.bundle, a), a);
  out.AddMember("innerID", Text(s.innerID, a), a);
  out.AddMember("platform", Text(s.platform, a), a);
  out.AddMember("language", List(s.language, a), a);
  out.AddMember("hasBanner", s.hasBanner, a);
  out.AddMember("build_type", Text(s.build_type, a), a);
  out.AddMember("_loaded", s._loaded, a);
  return out;
}

rapidjson::Value ProjectStore(Alloc& a) {
  const auto& s = qv::QvProjectInfoInside::Instance();
  rapidjson::Value out(rapidjson::kObjectType);
  out.AddMember("availableLanguages", List(s.availableLanguages, a), a);
  out.AddMember("resolutions", List(s.resolutions, a), a);
  out.AddMember("bannerMethod", Text(s.bannerMethod, a), a);
  // The object is written with both x and y even when bannerPosition is unset; that case shows as
  // a null in each.
  rapidjson::Value position(rapidjson::kObjectType);
  position.AddMember("x", s.bannerPosition ? Str(s.bannerPosition->x, a) : rapidjson::Value(), a);
  position.AddMember("y", s.bannerPosition ? Str(s.bannerPosition->y, a) : rapidjson::Value(), a);
  out.AddMember("bannerPosition", position, a);
  out.AddMember("orientation", Text(s.orientation, a), a);
  // Starts as null and becomes an array only when the presets are set, so a list without entries
  // shows as [] and not as null.
  rapidjson::Value presets;
  if (s.customQualitySettings) {
    presets.SetArray();
    for (const auto& p : *s.customQualitySettings) {
      rapidjson::Value preset(rapidjson::kObjectType);
      preset.AddMember("ram", p.ram, a);
      preset.AddMember("qualityLevel", p.qualityLevel, a);
      preset.AddMember("masterTextureLimit", p.masterTextureLimit, a);
      // PushBack moves the value and leaves preset null, so each pass builds a new one.
      presets.PushBack(preset, a);
    }
  }
  out.AddMember("customQualitySettings", presets, a);
  out.AddMember("disableAutoInterstitial", s.disableAutoInterstitial, a);
  out.AddMember("advertisingAtTheStart", s.advertisingAtTheStart, a);
  out.AddMember("startScreenOpacity", Shortest(s.startScreenOpacity), a);
  out.AddMember("enableQvLoggerConsole", Text(s.enableQvLoggerConsole, a), a);
  out.AddMember("customCodeDebug", Text(s.customCodeDebug, a), a);
  out.AddMember("debugModeForPlugins", List(s.debugModeForPlugins, a), a);
  out.AddMember("interstitialDelay", s.interstitialDelay, a);
  out.AddMember("autoInterstitialScenes",
                s.autoInterstitialScenes ? List(*s.autoInterstitialScenes, a) : rapidjson::Value(), a);
  out.AddMember("eventConsole", s.eventConsole, a);
  out.AddMember("app_id", s.app_id, a);
  out.AddMember("balancer_app_id", s.balancer_app_id, a);
  out.AddMember("offers_app_id", s.offers_app_id, a);
  out.AddMember("_loaded", s._loaded, a);
  return out;
}

}  // namespace

// SetObject discards whatever out held before, so the same value can be filled again.
void FillConfigDump(rapidjson::Value& out, Alloc& a) {
  out.SetObject();
  out.AddMember("isInit", qv::QvParseJsonConfig::isInit, a);
  out.AddMember("failed", qv::QvParseJsonConfig::failed(), a);
  out.AddMember("QvBuildParamsInside", BuildStore(a), a);
  out.AddMember("QvProjectInfoInside", ProjectStore(a), a);
}

void RegisterConfigDump() {
  DumpProviders::Global().Add("config", [](engine::Engine&, rapidjson::Value& out, Alloc& a) { FillConfigDump(out, a); });
}

}  // namespace app
