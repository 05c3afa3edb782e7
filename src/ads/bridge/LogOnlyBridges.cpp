/*
 * Writes the debug lines of the log-only bridges whose wording or route needs more than the
 * header's one-line bodies. Text goes either through Line to the EventsLog logger or through
 * Console to the engine's log; both put the prefix in front and stay silent while DebugMode is
 * off. The answers are fixed and no call stores anything, so the operations need no particular
 * order.
 */
#include "ads/bridge/LogOnlyBridges.h"

#include "ads/bridge/BridgeSupport.h"
#include "engine/core/Log.h"

namespace ads {

// DebugMode is read at each call, so switching it takes effect with the next line. The copy into
// std::string gives + two strings to join.
void LogOnlyBridge::Line(std::string_view text) const {
  if (DebugMode) EventsLog().Log(prefix_ + std::string(text));
}

void LogOnlyBridge::Console(std::string_view text) const {
  if (DebugMode) engine::LogInfo(prefix_ + std::string(text));
}

bool LogOnlyBridge::Result(std::string_view name, bool answer) const {
  Line(std::string(name) + ": " + TruthText(answer));
  return answer;
}

// On iOS, getCurrentInterstitialDelay passes 0 here, which writes "Call iOS.
// getCurrentInterstitialDelay: 0" and returns 0.
int LogOnlyBridge::Result(std::string_view name, int answer) const {
  Line(std::string(name) + ": " + std::to_string(answer));
  return answer;
}

void LogOnlyBridge::OrientationChangeEvent() {
  Line("OrientationChangeEvent. orientation: " + CurrentScreen().orientation);
}

void LogOnlyBridge::AddAdListener(const std::string& objectName, const std::string& bannerType) {
  Line("AddAdListener. gameObjectName: " + objectName + "; bannerType: " + bannerType);
}

void LogOnlyBridge::RemoveAdListener(const std::string& objectName, const std::string& bannerType) {
  Line("RemoveAdListener. gameObjectName: " + objectName + "; bannerType: " + bannerType);
}

void LogOnlyBridge::SetBannerVisible(bool value) { Line(std::string("SetBannerVisible to ") + TruthText(value)); }

// The false answer does not appear in the line, which is why this does not go through Result.
bool LogOnlyBridge::SetInterstitialListener(const std::string& objectName) {
  Line("SetInterstitialListener. gameObjectName: " + objectName);
  return false;
}

// iOS --------------------------------------------------------------------------------------------

void iOSBridge::NewSceneEvent() { Line(std::string("NewSceneEvent. Type: ") + kTruthTypeName); }

bool iOSBridge::setInterstitialDelay(int) {
  Line(std::string("Bridge setInterstitialDelay. result: ") + TruthText(false));
  return false;
}

bool iOSBridge::IsRewardedVideoReady() {
  Line(std::string("Bridge IsRewardedVideoReady. result: ") + TruthText(false));
  return false;
}

// Spelled out because Result would write "GetBannerWidth: 0", without the word result.
int iOSBridge::GetBannerWidth() {
  Line("GetBannerWidth. result: 0");
  return 0;
}

int iOSBridge::GetBannerHeight() {
  Line("GetBannerHeight. result: 0");
  return 0;
}

// These three lines carry no platform prefix.
void iOSBridge::CheckInternetAccess(const std::string&) {
  // Goes to the logger directly, since Line would put "Call iOS. " in front; DebugMode therefore
  // has to be tested here.
  if (DebugMode) EventsLog().Log("Call CheckInternetAccess");
}
void iOSBridge::StartInternetChecking(const std::string&, int) {
  if (DebugMode) EventsLog().Log("Call StartInternetChecking");
}
void iOSBridge::StopInternetChecking() {
  if (DebugMode) EventsLog().Log("Call StopInternetChecking");
}

// Gives the same false as the base's policy queries but takes the Console route instead of Line.
bool iOSBridge::Quiet(std::string_view name) const {
  Console(name);
  return false;
}

std::string iOSBridge::GetPolicyError() {
  Console("GetPolicyError");
  return {};
}

// tvOS -------------------------------------------------------------------------------------------

bool tvOSBridge::setInterstitialDelay(int) {
  // Unlike the iOS line, this one has no "result" before the value.
  Line(std::string("Bridge setInterstitialDelay: ") + TruthText(false));
  return false;
}

bool tvOSBridge::IsRewardedVideoReady() {
  Line(std::string("Bridge IsRewardedVideoReady: ") + TruthText(false));
  return false;
}

// macOS ------------------------------------------------------------------------------------------

bool MacBridge::IsRewardedVideoReady() {
  Line(std::string("Bridge IsRewardedVideoReady: ") + TruthText(false));
  return false;
}

bool MacBridge::IsCommercialReady() {
  Line(std::string("Bridge IsCommercialReady: ") + TruthText(false));
  return false;
}

void MacBridge::StartGDPR() { Console("StartGDPR"); }

// Ends the line with the separator and nothing behind it, so GetEulaUrl writes "Call macOS.
// GetEulaUrl: ".
std::string MacBridge::Text(std::string_view name) const {
  Line(std::string(name) + ": ");
  return {};
}

// UWP --------------------------------------------------------------------------------------------

void UWPBridge::StartGDPR() { Console("StartGDPR"); }

std::string UWPBridge::GetPrivacyUrl() {
  // The line has URL in capitals, unlike the method's name, so the base's Plain call would give a
  // different text.
  Line("GetPrivacyURL");
  return {};
}

}  // namespace ads
