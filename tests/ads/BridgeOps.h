// Every operation of the ads bridge once, with fixed arguments: what it is called, how to call it
// (its result as the debug lines write it: True/False, decimal, the text, or "" for none), the debug
// line's text after the platform prefix in the common shape, and the Java method the Android bridge
// calls with its arguments as the stand-in records them (no method: no native call).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/bridge/INativeBridge.h"

namespace adstest {

// One row of the table in AllOps. Tests walk the rows and compare what a bridge did with the texts
// here, so a row has to agree with itself: the arguments inside `call` are the ones repeated in
// `line` and `javaArgs`.
struct BridgeOp {
  // Also the key under which a platform lists its deviating debug lines, so renaming an operation
  // here means renaming it there.
  std::string name;
  // Takes the interface, so the same row can be run against any platform's bridge.
  std::function<std::string(ads::INativeBridge&)> call;
  // A trailing ": " is a marker as well as text: LineWith appends the result to such a line. Leave
  // it off when an operation's line does not show its result.
  std::string line;
  // Written out because it cannot be derived from `name`: NewSceneEvent calls newScene, and
  // IsCommercialReady calls isCommercialInterstitialReady. When it is empty, `javaArgs` is empty
  // too, whereas a method without arguments has "[]".
  std::string javaMethod;
  std::string javaArgs;  // compact JSON array
};

// Spelled with a capital, as the debug lines have it, because LineWith pastes this text into the
// expected line; std::to_string would give 1 or 0.
inline std::string Truth(bool b) { return b ? "True" : "False"; }

// Parameters with characters of two, three and four bytes in UTF-8, so a conversion that only
// copes with plain ASCII shows up. The Share row in AllOps repeats them as JSON, and both must be
// changed together.
inline const ads::ShareParameters& ShareFixture() {
  // The literal is split before the "e" because a hex escape takes every hex digit that follows;
  // unsplit, the "e" would become part of the escape.
  static const ads::ShareParameters p = {{"text", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"}, {"title", "\xE6\x97\xA5\xE6\x9C\xAC"}};
  return p;
}

// Built once and shared by reference. The tests run the rows in this order on one bridge object,
// so a row sees the state left by the rows before it. An operation added to the interface is
// covered only once it has a row here.
inline const std::vector<BridgeOp>& AllOps() {
  using B = ads::INativeBridge;
  // Each row gives name, call, line, Java method and Java arguments, in the order of the fields.
  // Operations without a result return an empty string, since `call` must return text. The
  // OrientationChangeEvent line expects "Portrait", so a test that compares it has to install a
  // screen source answering that first.
  static const std::vector<BridgeOp> ops = {
      {"NewSceneEvent", [](B& b) { b.NewSceneEvent(); return std::string(); }, "NewSceneEvent", "newScene", "[]"},
      {"PauseSceneEvent", [](B& b) { b.PauseSceneEvent(); return std::string(); }, "PauseSceneEvent", "pauseScene", "[]"},
      {"ResumeSceneEvent", [](B& b) { b.ResumeSceneEvent(); return std::string(); }, "ResumeSceneEvent", "resumeScene", "[]"},
      {"ApplicationInactiveEvent", [](B& b) { b.ApplicationInactiveEvent(); return std::string(); }, "ApplicationInactiveEvent",
       "applicationInactive", "[]"},
      {"OrientationChangeEvent", [](B& b) { b.OrientationChangeEvent(); return std::string(); },
       "OrientationChangeEvent. orientation: Portrait", "", ""},
      {"AddAdListener", [](B& b) { b.AddAdListener("QvEvents", "banner"); return std::string(); },
       "AddAdListener. gameObjectName: QvEvents; bannerType: banner", "addAdListener", R"(["QvEvents","banner"])"},
      {"RemoveAdListener", [](B& b) { b.RemoveAdListener("QvEvents", "banner"); return std::string(); },
       "RemoveAdListener. gameObjectName: QvEvents; bannerType: banner", "removeAdListener", R"(["QvEvents","banner"])"},
      {"SetBannerVisible", [](B& b) { b.SetBannerVisible(true); return std::string(); }, "SetBannerVisible to True",
       "setBannerVisible", "[true]"},
      {"SetInterstitialListener", [](B& b) { return Truth(b.SetInterstitialListener("QvEvents")); },
       "SetInterstitialListener. gameObjectName: QvEvents", "setInterstitialListener", R"(["QvEvents"])"},
      {"RemoveInterstitialListener", [](B& b) { b.RemoveInterstitialListener(); return std::string(); },
       "RemoveInterstitialListener", "removeInterstitialListener", "[]"},
      {"IsInterstitialReady", [](B& b) { return Truth(b.IsInterstitialReady()); }, "IsInterstitialReady: ", "isInterstitialReady", "[]"},
      {"ShowInterstitial", [](B& b) { b.ShowInterstitial(); return std::string(); }, "ShowInterstitial", "showInterstitial", "[]"},
      {"setInterstitialDelay", [](B& b) { return Truth(b.setInterstitialDelay(42)); }, "setInterstitialDelay: ",
       "setInterstitialDelay", "[42]"},
      {"getCurrentInterstitialDelay", [](B& b) { return std::to_string(b.getCurrentInterstitialDelay()); },
       "getCurrentInterstitialDelay: ", "getCurrentInterstitialDelay", "[]"},
      {"TimeAfterInterstitial", [](B& b) { return std::to_string(b.TimeAfterInterstitial()); }, "TimeAfterInterstitial: ",
       "timeAfterInterstitial", "[]"},
      {"ShowRewardedVideo", [](B& b) { b.ShowRewardedVideo(); return std::string(); }, "ShowRewardedVideo", "showRewardedVideo", "[]"},
      {"IsRewardedVideoReady", [](B& b) { return Truth(b.IsRewardedVideoReady()); }, "IsRewardedVideoReady: ",
       "isRewardedVideoReady", "[]"},
      {"IsCommercialReady", [](B& b) { return Truth(b.IsCommercialReady()); }, "IsCommercialReady: ",
       "isCommercialInterstitialReady", "[]"},
      {"GetBannerWidth", [](B& b) { return std::to_string(b.GetBannerWidth()); }, "GetBannerWidth", "getBannerWidth", "[]"},
      {"GetBannerHeight", [](B& b) { return std::to_string(b.GetBannerHeight()); }, "GetBannerHeight", "getBannerHeight", "[]"},
      {"ShowPolicyContent", [](B& b) { b.ShowPolicyContent(); return std::string(); }, "ShowPolicyContent", "showPolicyContent", "[]"},
      {"ShowRegisterPolicyContent", [](B& b) { b.ShowRegisterPolicyContent(); return std::string(); }, "ShowRegisterPolicyContent",
       "showRegisterPolicyContent", "[]"},
      {"GetPrivacyUrl", [](B& b) { return b.GetPrivacyUrl(); }, "GetPrivacyUrl", "getPrivacyUrl", "[]"},
      {"GetEulaUrl", [](B& b) { return b.GetEulaUrl(); }, "GetEulaUrl", "getEulaUrl", "[]"},
      {"GetTosUrl", [](B& b) { return b.GetTosUrl(); }, "GetTosUrl", "getTosUrl", "[]"},
      {"GetRegisterText", [](B& b) { return b.GetRegisterText(); }, "GetRegisterText", "getRegisterText", "[]"},
      {"IsPolicyReady", [](B& b) { return Truth(b.IsPolicyReady()); }, "IsPolicyReady: ", "isPolicyReady", "[]"},
      {"StartGDPR", [](B& b) { b.StartGDPR(); return std::string(); }, "StartGDPR", "", ""},
      {"IsPolicyShown", [](B& b) { return Truth(b.IsPolicyShown()); }, "IsPolicyShown", "", ""},
      {"IsBasePolicyRequired", [](B& b) { return Truth(b.IsBasePolicyRequired()); }, "IsBasePolicyRequired", "", ""},
      {"IsRegisterPolicyRequired", [](B& b) { return Truth(b.IsRegisterPolicyRequired()); }, "IsRegisterPolicyRequired", "", ""},
      {"IsBasePolicyAccepted", [](B& b) { return Truth(b.IsBasePolicyAccepted()); }, "IsBasePolicyAccepted", "", ""},
      {"IsRegisterPolicyAccepted", [](B& b) { return Truth(b.IsRegisterPolicyAccepted()); }, "IsRegisterPolicyAccepted", "", ""},
      {"IsRegisterPolicyRevoked", [](B& b) { return Truth(b.IsRegisterPolicyRevoked()); }, "IsRegisterPolicyRevoked", "", ""},
      {"GetPolicyError", [](B& b) { return b.GetPolicyError(); }, "GetPolicyError", "", ""},
      {"CheckInternetAccess", [](B& b) { b.CheckInternetAccess("http://127.0.0.1:9"); return std::string(); }, "CheckInternetAccess",
       "checkInternetAccess", R"(["http://127.0.0.1:9"])"},
      {"StartInternetChecking", [](B& b) { b.StartInternetChecking("", 5); return std::string(); }, "StartInternetChecking",
       "startInternetChecking", R"(["",5])"},
      {"StopInternetChecking", [](B& b) { b.StopInternetChecking(); return std::string(); }, "StopInternetChecking",
       "stopInternetChecking", "[]"},
      {"GetSocialNetworks", [](B& b) { return b.GetSocialNetworks(); }, "GetSocialNetworks", "getSocialNetworks", "[]"},
      {"Share", [](B& b) { b.Share("vk", ShareFixture()); return std::string(); }, "Share", "share",
       "[\"vk\",{\"text\":\"Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80\",\"title\":\"\xE6\x97\xA5\xE6\x9C\xAC\"}]"},
  };
  return ops;
}

// The debug line of an operation whose common shape ends in ": " + the result.
inline std::string LineWith(const BridgeOp& op, const std::string& result) {
  // For "IsInterstitialReady: " and "False" this gives "IsInterstitialReady: False".
  // "GetBannerWidth" has no marker and stays as it is, even when the result is "540".
  return op.line.ends_with(": ") ? op.line + result : op.line;
}

}  // namespace adstest
