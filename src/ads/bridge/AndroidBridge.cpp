/*
 * Turns bridge operations into static Java calls, or into log lines alone where no Java method
 * stands behind them. Those that reach Java go through Call, directly or by way of CallBool,
 * CallInt and CallText, which unpack the returned value and supply a default when it holds another
 * type. Call makes the class handle on demand, so operations may come in any order without a setup
 * step. Exceptions derived from std::exception stop there, and the debug line follows whether or
 * not the call succeeded.
 */
#include "ads/bridge/AndroidBridge.h"

#include "ads/bridge/BridgeSupport.h"
#include "engine/core/Log.h"

namespace ads {

namespace {

constexpr const char* kPrefix = "Call Android. ";
constexpr const char* kVoid = "()V";
constexpr const char* kBool = "()Z";
constexpr const char* kInt = "()I";
// A JNI descriptor lists the parameters in parentheses and the return type after them: here two
// strings in, a boolean out. The lookup matches the return type too, so the Z is needed even where
// the caller drops the result.
constexpr const char* kTwoTextsBool = "(Ljava/lang/String;Ljava/lang/String;)Z";

using engine::java::Value;

}  // namespace

bool AndroidBridge::InitAndroidClass() {
  if (playerActivityContext.valid()) return true;
  try {
    playerActivityContext = engine::java::Class::Find(kEventClass);
    return true;
  } catch (const std::exception& e) {
    EventsLog().LogException(e);
    return false;
  }
}

Value AndroidBridge::Call(const char* method, const char* signature, std::vector<Value> args, const char* beforeFailure) {
  try {
    // The lookup sits inside the try block so that a class that cannot be found is handled like a
    // failed call: logged, then answered with the empty value. The handle stays unset in that
    // case.
    if (!playerActivityContext.valid()) playerActivityContext = engine::java::Class::Find(kEventClass);
    return playerActivityContext.CallStatic(method, signature, args);
  } catch (const std::exception& e) {
    // The caller's own text goes first, so that it introduces the exception in the log.
    if (beforeFailure) EventsLog().LogError(beforeFailure);
    EventsLog().LogException(e);
    return {};
  }
}

// False covers cases the caller cannot tell apart: Java answered false, the call failed, or the
// value was not a boolean.
bool AndroidBridge::CallBool(const char* method, const char* signature, std::vector<Value> args) {
  const Value v = Call(method, signature, std::move(args));
  const bool* b = std::get_if<bool>(&v);
  return b && *b;
}

// When the call throws, v is empty, get_if gives null and the result is 0.
// getCurrentInterstitialDelay then logs "getCurrentInterstitialDelay: 0", exactly as for a real
// delay of 0.
int AndroidBridge::CallInt(const char* method, const char* signature) {
  const Value v = Call(method, signature);
  const int32_t* i = std::get_if<int32_t>(&v);
  return i ? *i : 0;
}

std::string AndroidBridge::CallText(const char* method) {
  // Not const, unlike the value in CallBool and CallInt, so that the string can be moved out
  // instead of copied.
  Value v = Call(method, "()Ljava/lang/String;");
  std::string* s = std::get_if<std::string>(&v);
  return s ? std::move(*s) : std::string();
}

void AndroidBridge::DebugLine(const std::string& text) const { EventsLog().Log(kPrefix + text); }

// Tests DebugMode itself, whereas DebugLine leaves that test to Debug.
void AndroidBridge::Console(const std::string& text) const {
  if (DebugMode) engine::LogInfo(kPrefix + text);
}

void AndroidBridge::NewSceneEvent() {
  Call("newScene", kVoid);
  Debug("NewScene. From: com.vrk.events.Event.newScene");
  // Goes straight to the logger, so this second line carries no "Call Android. " prefix and needs
  // its own DebugMode test.
  if (DebugMode) EventsLog().Log(std::string("Type: ") + kTruthTypeName);
}

void AndroidBridge::PauseSceneEvent() {
  Call("pauseScene", kVoid);
  Debug("PauseSceneEvent");
}

void AndroidBridge::ResumeSceneEvent() {
  Call("resumeScene", kVoid);
  Debug("ResumeSceneEvent");
}

void AndroidBridge::ApplicationInactiveEvent() {
  Call("applicationInactive", kVoid);
  Debug("ApplicationInactiveEvent");
}

// Makes no Java call. The screen is read inside the lambda, so the screen source runs only in
// debug mode.
void AndroidBridge::OrientationChangeEvent() { Debug([&] { return "OrientationChangeEvent. orientation: " + CurrentScreen().orientation; }); }

void AndroidBridge::AddAdListener(const std::string& objectName, const std::string& bannerType) {
  // Both lines are written whatever DebugMode says.
  EventsLog().Log("TRYING TO ADD LISTENER");
  Call("addAdListener", kTwoTextsBool, {objectName, bannerType}, "EXCEPTION AT ADD LISTENER");
  Debug([&] { return std::string("AddAdListener. gameObjectName: " + objectName + "; bannerType: " + bannerType); });
}

void AndroidBridge::RemoveAdListener(const std::string& objectName, const std::string& bannerType) {
  Call("removeAdListener", kTwoTextsBool, {objectName, bannerType});
  Debug([&] { return std::string("RemoveAdListener. gameObjectName: " + objectName + "; bannerType: " + bannerType); });
}

void AndroidBridge::SetBannerVisible(bool value) {
  Call("setBannerVisible", "(Z)V", {value});
  Debug([&] { return std::string("SetBannerVisible to ") + TruthText(value); });
}

bool AndroidBridge::SetInterstitialListener(const std::string& objectName) {
  const bool result = CallBool("setInterstitialListener", "(Ljava/lang/String;)Z", {objectName});
  Debug([&] { return "SetInterstitialListener. gameObjectName: " + objectName; });
  return result;
}

void AndroidBridge::RemoveInterstitialListener() {
  Call("removeInterstitialListener", kVoid);
  Debug("RemoveInterstitialListener");
}

bool AndroidBridge::IsInterstitialReady() {
  const bool result = CallBool("isInterstitialReady", kBool);
  Debug([&] { return std::string("IsInterstitialReady: ") + TruthText(result); });
  return result;
}

void AndroidBridge::ShowInterstitial() {
  Call("showInterstitial", kVoid);
  Debug("ShowInterstitial");
}

bool AndroidBridge::setInterstitialDelay(int seconds) {
  const bool result = CallBool("setInterstitialDelay", "(I)Z", {int32_t{seconds}});
  Debug([&] { return std::string("setInterstitialDelay: ") + TruthText(result); });
  return result;
}

int AndroidBridge::getCurrentInterstitialDelay() {
  const int result = CallInt("getCurrentInterstitialDelay", kInt);
  Debug([&] { return "getCurrentInterstitialDelay: " + std::to_string(result); });
  return result;
}

int AndroidBridge::TimeAfterInterstitial() {
  const int result = CallInt("timeAfterInterstitial", kInt);
  Debug([&] { return "TimeAfterInterstitial: " + std::to_string(result); });
  return result;
}

void AndroidBridge::ShowRewardedVideo() {
  Call("showRewardedVideo", kVoid);
  Debug("ShowRewardedVideo");
}

bool AndroidBridge::IsRewardedVideoReady() {
  const bool result = CallBool("isRewardedVideoReady", kBool);
  Debug([&] { return std::string("IsRewardedVideoReady: ") + TruthText(result); });
  return result;
}

bool AndroidBridge::IsCommercialReady() {
  // The Java name differs from the C++ one and must stay as Java spells it: JNI resolves it at run
  // time, so a mismatch would show only as a logged failure and a false answer.
  const bool result = CallBool("isCommercialInterstitialReady", kBool);
  Debug([&] { return std::string("IS_COMMERCIAL_READY: ") + TruthText(result); });
  return result;
}

int AndroidBridge::GetBannerWidth() {
  const int result = CallInt("getBannerWidth", kInt);
  // Records that the call happened, not the size it returned; the height does the same.
  Debug("GetBannerWidth");
  return result;
}

int AndroidBridge::GetBannerHeight() {
  const int result = CallInt("getBannerHeight", kInt);
  Debug("GetBannerHeight");
  return result;
}

void AndroidBridge::ShowPolicyContent() {
  Call("showPolicyContent", kVoid);
  Debug("ShowPolicyContent");
}

void AndroidBridge::ShowRegisterPolicyContent() {
  Call("showRegisterPolicyContent", kVoid);
  Debug("ShowRegisterPolicyContent");
}

std::string AndroidBridge::GetPrivacyUrl() {
  std::string result = CallText("getPrivacyUrl");
  Debug("GetPrivacyUrl");
  return result;
}

std::string AndroidBridge::GetEulaUrl() {
  std::string result = CallText("getEulaUrl");
  Debug("GetEulaUrl");
  return result;
}

std::string AndroidBridge::GetTosUrl() {
  std::string result = CallText("getTosUrl");
  Debug("GetTosUrl");
  return result;
}

std::string AndroidBridge::GetRegisterText() {
  std::string result = CallText("getRegisterText");
  Debug("GetRegisterText");
  return result;
}

bool AndroidBridge::IsPolicyReady() {
  const bool result = CallBool("isPolicyReady", kBool);
  Debug([&] { return std::string("IsPolicyReady: ") + TruthText(result); });
  return result;
}

// No native call for these: the library has no such methods.
void AndroidBridge::StartGDPR() { Console("StartGDPR"); }
// The comma operator discards Console's void result and then yields the fixed answer, which
// depends on no state.
bool AndroidBridge::IsPolicyShown() { return Console("IsPolicyShown"), false; }
bool AndroidBridge::IsBasePolicyRequired() { return Console("IsBasePolicyRequired"), false; }
bool AndroidBridge::IsRegisterPolicyRequired() { return Console("IsRegisterPolicyRequired"), false; }
bool AndroidBridge::IsBasePolicyAccepted() { return Console("IsBasePolicyAccepted"), false; }
bool AndroidBridge::IsRegisterPolicyAccepted() { return Console("IsRegisterPolicyAccepted"), false; }
bool AndroidBridge::IsRegisterPolicyRevoked() { return Console("IsRegisterPolicyRevoked"), false; }
std::string AndroidBridge::GetPolicyError() { return Console("GetPolicyError"), std::string(); }

void AndroidBridge::CheckInternetAccess(const std::string& url) {
  Call("checkInternetAccess", "(Ljava/lang/String;)V", {url});
  Debug("CheckInternetAccess");
}

void AndroidBridge::StartInternetChecking(const std::string& url, int timeInterval) {
  Call("startInternetChecking", "(Ljava/lang/String;I)V", {url, int32_t{timeInterval}});
  Debug("StartInternetChecking");
}

void AndroidBridge::StopInternetChecking() {
  Call("stopInternetChecking", kVoid);
  Debug("StopInternetChecking");
}

std::string AndroidBridge::GetSocialNetworks() {
  std::string result = CallText("getSocialNetworks");
  Debug("GetSocialNetworks");
  return result;
}

// Share makes the class handle like every other operation: a share made before any other operation
// would otherwise send nothing and no outcome would ever arrive.
void AndroidBridge::Share(const std::string& networkName, const ShareParameters& parameters) {
  // Filled with emplace_back because a braced list holds const elements, which the vector would
  // have to copy again, parameters included. The move below then hands the vector over without
  // copying its elements.
  std::vector<Value> args;
  args.reserve(2);
  args.emplace_back(networkName);
  args.emplace_back(parameters);  // the one copy: the map becomes a Java map from it
  Call("share", "(Ljava/lang/String;Ljava/util/HashMap;)V", std::move(args));
  Debug("Share");
}

}  // namespace ads
