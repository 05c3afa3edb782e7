// The single seam between the game and the device's native services library (banners,
// interstitials, rewarded video, policy screens, sharing, internet checks). One implementation per
// platform; the game calls it only through the facade NativeBridge.
//
// A failing native call never reaches the caller: it is logged and the operation answers false, 0
// or the empty text. The library answers asynchronously with messages to the scene object
// "QvEvents" (onAdEvent, onInterstitialLoaded, onInterstitialFailed, onPolicyHandler,
// onShareHandler, onInternetConnection), delivered on the main thread between frames.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ads {

// Share's parameters, handed to the library in this order.
using ShareParameters = std::vector<std::pair<std::string, std::string>>;

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  // Write a debug line after each operation.
  bool DebugMode = false;

  virtual void NewSceneEvent() = 0;
  virtual void PauseSceneEvent() = 0;
  virtual void ResumeSceneEvent() = 0;
  virtual void ApplicationInactiveEvent() = 0;
  virtual void OrientationChangeEvent() = 0;
  virtual void AddAdListener(const std::string& objectName, const std::string& bannerType) = 0;
  virtual void RemoveAdListener(const std::string& objectName, const std::string& bannerType) = 0;
  virtual void SetBannerVisible(bool value) = 0;
  virtual bool SetInterstitialListener(const std::string& objectName) = 0;
  virtual void RemoveInterstitialListener() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool setInterstitialDelay(int seconds) = 0;
  virtual int getCurrentInterstitialDelay() = 0;
  virtual int TimeAfterInterstitial() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual bool IsCommercialReady() = 0;
  virtual int GetBannerWidth() = 0;
  virtual int GetBannerHeight() = 0;
  virtual void ShowPolicyContent() = 0;
  virtual void ShowRegisterPolicyContent() = 0;
  virtual std::string GetPrivacyUrl() = 0;
  virtual std::string GetEulaUrl() = 0;
  virtual std::string GetTosUrl() = 0;
  virtual std::string GetRegisterText() = 0;
  virtual bool IsPolicyReady() = 0;
  virtual void StartGDPR() = 0;
  virtual bool IsPolicyShown() = 0;
  virtual bool IsBasePolicyRequired() = 0;
  virtual bool IsRegisterPolicyRequired() = 0;
  virtual bool IsBasePolicyAccepted() = 0;
  virtual bool IsRegisterPolicyAccepted() = 0;
  virtual bool IsRegisterPolicyRevoked() = 0;
  virtual std::string GetPolicyError() = 0;
  virtual void CheckInternetAccess(const std::string& url) = 0;
  virtual void StartInternetChecking(const std::string& url, int timeInterval) = 0;
  virtual void StopInternetChecking() = 0;
  // A JSON array of network names, or the empty text (the facade turns it into a list).
  virtual std::string GetSocialNetworks() = 0;
  virtual void Share(const std::string& networkName, const ShareParameters& parameters) = 0;
};

}  // namespace ads
