// The static facade through which the game reaches the native services library: every operation of
// INativeBridge under the same name, forwarded to the one implementation `nativeBridge()`.
//
//   NativeBridge::Select(kind)    which implementation the first use builds (the command line's
//                                 --native: Mock on the desktop, Android over the Java VM)
//   NativeBridge::nativeBridge()  the implementation, built on first use (so no bridge writes before
//                                 the logging it uses exists)
//   GetDebugMode / SetDebugMode   the implementation's DebugMode
//   GetSocialNetworks()           the library's JSON array as a list of names (see below)
//
// The program selects once, before the first operation. Selecting another kind after it replaces
// the implementation (a later run in the same process, as in tests); selecting the same keeps it.
// Select, Install, Selected and nativeBridge come from engine::NativeFacade.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/bridge/INativeBridge.h"
#include "engine/core/NativeFacade.h"

namespace ads {

using engine::NativeKind;

std::unique_ptr<INativeBridge> MakeBridge(NativeKind kind);

// The names in a GetSocialNetworks text: the text elements of a JSON array, in order; the empty
// text, anything but an array (or more than 64 KiB) gives none. Elements that are not texts are left out.
std::vector<std::string> ParseSocialNetworks(std::string_view json);

class NativeBridge : public engine::NativeFacade<INativeBridge, &MakeBridge> {
 public:
  static bool GetDebugMode() { return nativeBridge().DebugMode; }
  static void SetDebugMode(bool value) { nativeBridge().DebugMode = value; }

  static void NewSceneEvent() { nativeBridge().NewSceneEvent(); }
  static void PauseSceneEvent() { nativeBridge().PauseSceneEvent(); }
  static void ResumeSceneEvent() { nativeBridge().ResumeSceneEvent(); }
  static void ApplicationInactiveEvent() { nativeBridge().ApplicationInactiveEvent(); }
  static void OrientationChangeEvent() { nativeBridge().OrientationChangeEvent(); }
  static void AddAdListener(const std::string& objectName, const std::string& bannerType) {
    nativeBridge().AddAdListener(objectName, bannerType);
  }
  static void RemoveAdListener(const std::string& objectName, const std::string& bannerType) {
    nativeBridge().RemoveAdListener(objectName, bannerType);
  }
  static void SetBannerVisible(bool value) { nativeBridge().SetBannerVisible(value); }
  static bool SetInterstitialListener(const std::string& objectName) { return nativeBridge().SetInterstitialListener(objectName); }
  static void RemoveInterstitialListener() { nativeBridge().RemoveInterstitialListener(); }
  static bool IsInterstitialReady() { return nativeBridge().IsInterstitialReady(); }
  static void ShowInterstitial() { nativeBridge().ShowInterstitial(); }
  static bool setInterstitialDelay(int seconds) { return nativeBridge().setInterstitialDelay(seconds); }
  static int getCurrentInterstitialDelay() { return nativeBridge().getCurrentInterstitialDelay(); }
  static int TimeAfterInterstitial() { return nativeBridge().TimeAfterInterstitial(); }
  static void ShowRewardedVideo() { nativeBridge().ShowRewardedVideo(); }
  static bool IsRewardedVideoReady() { return nativeBridge().IsRewardedVideoReady(); }
  static bool IsCommercialReady() { return nativeBridge().IsCommercialReady(); }
  static int GetBannerWidth() { return nativeBridge().GetBannerWidth(); }
  static int GetBannerHeight() { return nativeBridge().GetBannerHeight(); }
  static void ShowPolicyContent() { nativeBridge().ShowPolicyContent(); }
  static void ShowRegisterPolicyContent() { nativeBridge().ShowRegisterPolicyContent(); }
  static std::string GetPrivacyUrl() { return nativeBridge().GetPrivacyUrl(); }
  static std::string GetEulaUrl() { return nativeBridge().GetEulaUrl(); }
  static std::string GetTosUrl() { return nativeBridge().GetTosUrl(); }
  static std::string GetRegisterText() { return nativeBridge().GetRegisterText(); }
  static bool IsPolicyReady() { return nativeBridge().IsPolicyReady(); }
  static void StartGDPR() { nativeBridge().StartGDPR(); }
  static bool IsPolicyShown() { return nativeBridge().IsPolicyShown(); }
  static bool IsBasePolicyRequired() { return nativeBridge().IsBasePolicyRequired(); }
  static bool IsRegisterPolicyRequired() { return nativeBridge().IsRegisterPolicyRequired(); }
  static bool IsBasePolicyAccepted() { return nativeBridge().IsBasePolicyAccepted(); }
  static bool IsRegisterPolicyAccepted() { return nativeBridge().IsRegisterPolicyAccepted(); }
  static bool IsRegisterPolicyRevoked() { return nativeBridge().IsRegisterPolicyRevoked(); }
  static std::string GetPolicyError() { return nativeBridge().GetPolicyError(); }
  static void CheckInternetAccess(const std::string& url) { nativeBridge().CheckInternetAccess(url); }
  static void StartInternetChecking(const std::string& url, int timeInterval) {
    nativeBridge().StartInternetChecking(url, timeInterval);
  }
  static void StopInternetChecking() { nativeBridge().StopInternetChecking(); }
  static std::vector<std::string> GetSocialNetworks() { return ParseSocialNetworks(nativeBridge().GetSocialNetworks()); }
  static void Share(const std::string& networkName, const ShareParameters& parameters) {
    nativeBridge().Share(networkName, parameters);
  }
};

}  // namespace ads
