/*
 * Passes the game's ad requests to the native bridge and turns the native side's JSON messages
 * into events. Requests for banners, interstitials and rewarded videos go straight to NativeBridge
 * with nothing cached here; only the banner sizes have a substitute. In the other direction,
 * continueOnAdEvents reads the banner type and event name from a message and raises the matching
 * event, using ReadReward for the amount of a rewarded video's success. A message that matches no
 * known pair still raises one of the Unknown events.
 */
#include "ads/Ad.h"

#include <charconv>
#include <cmath>

#include "ads/NativeJson.h"
#include "ads/bridge/BridgeSupport.h"
#include "ads/bridge/NativeBridge.h"

namespace ads {

namespace {

void Debug(bool debugMode, const std::string& line) {
  if (debugMode) EventsLog().Log(line);
}

}  // namespace

// The library answers 0 while it knows no banner; the sizes of a standard 320 x 50 banner scaled to
// half the screen's width stand in (the same figures the Mock answers).
int Ad::Banner::defaultBannerWidth() { return CurrentScreen().width / 2; }
int Ad::Banner::defaultBannerHeight() { return CurrentScreen().width * 50 / 320; }

int Ad::Banner::GetBannerWidth() {
  const int width = NativeBridge::GetBannerWidth();
  return width != 0 ? width : defaultBannerWidth();
}
int Ad::Banner::GetBannerHeight() {
  const int height = NativeBridge::GetBannerHeight();
  return height != 0 ? height : defaultBannerHeight();
}
void Ad::Banner::SetBannerVisible(bool value) { NativeBridge::SetBannerVisible(value); }

bool Ad::Interstitial::IsReady() { return NativeBridge::IsInterstitialReady(); }
bool Ad::Interstitial::IsCommercialReady() { return NativeBridge::IsCommercialReady(); }
bool Ad::Interstitial::setInterstitialDelay(int seconds) { return NativeBridge::setInterstitialDelay(seconds); }
int Ad::Interstitial::getCurrentInterstitialDelay() { return NativeBridge::getCurrentInterstitialDelay(); }
void Ad::Interstitial::Show() { NativeBridge::ShowInterstitial(); }
int Ad::Interstitial::TimeAfterInterstitial() { return NativeBridge::TimeAfterInterstitial(); }

bool Ad::RewardedVideo::IsReady() { return NativeBridge::IsRewardedVideoReady(); }
void Ad::RewardedVideo::Show() { NativeBridge::ShowRewardedVideo(); }

// Sets reward to 0 first and changes it only on success, so the caller may use it even after a
// false return. A "data" object without "reward" counts as success with 0; error is written only
// on failure.
bool ReadReward(const std::string& text, std::int32_t& reward, std::string& error) {
  reward = 0;
  rapidjson::Document doc;
  if (!ParseNativeJson(text, doc) || !doc.IsObject()) {
    error = "the message is not a JSON object";
    return false;
  }
  const auto data = doc.FindMember("data");
  if (data == doc.MemberEnd() || !data->value.IsObject()) {
    error = "no object \"data\"";
    return false;
  }
  const auto value = data->value.FindMember("reward");
  if (value == data->value.MemberEnd()) return true;
  const rapidjson::Value& r = value->value;
  if (r.IsNumber()) {
    // nearbyint under the default rounding mode rounds a half to the even neighbour (2.5 → 2).
    const double rounded = std::nearbyint(r.GetDouble());
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined. The negated form also refuses NaN, for which both comparisons are false.
    // 2147483647.4 rounds to 2147483647 and passes; 2147483647.5 rounds to 2147483648 and is
    // refused.
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) {
      error = "\"reward\" is out of range";
      return false;
    }
    reward = static_cast<std::int32_t>(rounded);
    return true;
  }
  if (r.IsString()) {
    const char* begin = r.GetString();
    const char* end = begin + r.GetStringLength();
    // from_chars accepts a leading minus but not a plus, so one plus is stepped over: "+5" reads
    // as 5.
    if (begin != end && *begin == '+') ++begin;
    std::int32_t parsed = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, parsed);
    // The whole text must be consumed: "12.5" stops at the point and is refused, though the JSON
    // number 12.5 is rounded to 12 above.
    if (ec == std::errc() && ptr == end && begin != end) {
      reward = parsed;
      return true;
    }
    error = "\"reward\" is not an integer text in range";
    return false;
  }
  error = "\"reward\" is neither a number nor a numeric text";
  return false;
}

void continueOnAdEvents(std::string_view text, bool debugMode) {
  std::string bannerType, event;
  bool hasType = false, hasEvent = false;
  rapidjson::Document doc;
  bool failed = !ParseNativeJson(text, doc) || !doc.IsObject();
  if (!failed) {
    switch (ReadStringMember(doc, "bannerType", bannerType)) {
      case MemberRead::Text: hasType = true; break;
      case MemberRead::NotText: failed = true; break;
      case MemberRead::Missing: break;
    }
  }
  // Skipped once the banner type has failed, so event then stays unread. A missing member is no
  // failure; it only leaves its flag false.
  if (!failed) {
    switch (ReadStringMember(doc, "event", event)) {
      case MemberRead::Text: hasEvent = true; break;
      case MemberRead::NotText: failed = true; break;
      case MemberRead::Missing: break;
    }
  }
  // Whatever was read before the failure is kept and the rest becomes "none". With "bannerType" as
  // "interstitial" and "event" as 5, the type survives and Interstitial::Unknown is raised; text
  // that is not a JSON object ends in Ad::Unknown.
  if (failed) {
    EventsLog().Log("Error Parse Event. json : " + std::string(text));
    if (!hasType) bannerType = "none", hasType = true;
    if (!hasEvent) event = "none", hasEvent = true;
  }

  if (hasType && bannerType == "interstitial") {
    if (hasEvent && event == "ready") {
      Debug(debugMode, "Interstitial ready event handled");
      Ad::Interstitial::Ready.Raise();
    } else if (hasEvent && event == "commercialReady") {
      Debug(debugMode, "Interstitial commercial ready event handled");
      Ad::Interstitial::CommercialReady.Raise();
    } else if (hasEvent && event == "imp") {
      Debug(debugMode, "Interstitial impression event handled");
      Ad::Interstitial::Impression.Raise();
    } else if (hasEvent && event == "closed") {
      Debug(debugMode, "Interstitial closed event handled");
      Ad::Interstitial::Closed.Raise();
    } else {
      Ad::Interstitial::Unknown.Raise();
    }
  } else if (hasType && bannerType == "rewardedVideo") {
    if (hasEvent && event == "ready") {
      Debug(debugMode, "Rewarded video ready event handled");
      Ad::RewardedVideo::Ready.Raise();
    } else if (hasEvent && event == "imp") {
      Debug(debugMode, "Rewarded video impression event handled");
      Ad::RewardedVideo::Impression.Raise();
    } else if (hasEvent && event == "success") {
      std::int32_t reward = 0;
      std::string error;
      const std::string whole(text);
      // A reward that cannot be read is logged, yet Success is still raised, with 0.
      if (!ReadReward(whole, reward, error)) EventsLog().LogError("Error Parse Event. json : " + whole + "\n" + error);
      Debug(debugMode, "Rewarded video success event handled with value: " + std::to_string(reward));
      Ad::RewardedVideo::Success.Raise(reward);
    } else if (hasEvent && event == "closed") {
      Debug(debugMode, "Rewarded video closed event handled");
      Ad::RewardedVideo::Closed.Raise();
    } else {
      Ad::RewardedVideo::Unknown.Raise();
    }
  } else {
    Ad::Unknown.Raise();
  }
}

}  // namespace ads
