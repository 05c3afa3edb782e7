// The Android bridge: each operation calls a static method of the Java class
// "com.vrk.events.Event" over JNI (engine/core/Java.h), with exactly the library's names and JNI
// signatures. The class handle (`playerActivityContext`, a global reference) is made by the first
// operation that needs it and kept; a failure to make it, or any failure of a call, is logged as an
// exception through the manager's logger and the operation answers false, 0 or the empty text; the
// next operation tries again. The debug line follows each operation while DebugMode is on.
#pragma once

#include <concepts>

#include "ads/bridge/INativeBridge.h"
#include "engine/core/Java.h"

namespace ads {

class AndroidBridge final : public INativeBridge {
 public:
  static constexpr const char* kEventClass = "com.vrk.events.Event";

  void NewSceneEvent() override;
  void PauseSceneEvent() override;
  void ResumeSceneEvent() override;
  void ApplicationInactiveEvent() override;
  void OrientationChangeEvent() override;
  void AddAdListener(const std::string& objectName, const std::string& bannerType) override;
  void RemoveAdListener(const std::string& objectName, const std::string& bannerType) override;
  void SetBannerVisible(bool value) override;
  bool SetInterstitialListener(const std::string& objectName) override;
  void RemoveInterstitialListener() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  bool setInterstitialDelay(int seconds) override;
  int getCurrentInterstitialDelay() override;
  int TimeAfterInterstitial() override;
  void ShowRewardedVideo() override;
  bool IsRewardedVideoReady() override;
  bool IsCommercialReady() override;
  int GetBannerWidth() override;
  int GetBannerHeight() override;
  void ShowPolicyContent() override;
  void ShowRegisterPolicyContent() override;
  std::string GetPrivacyUrl() override;
  std::string GetEulaUrl() override;
  std::string GetTosUrl() override;
  std::string GetRegisterText() override;
  bool IsPolicyReady() override;
  void StartGDPR() override;
  bool IsPolicyShown() override;
  bool IsBasePolicyRequired() override;
  bool IsRegisterPolicyRequired() override;
  bool IsBasePolicyAccepted() override;
  bool IsRegisterPolicyAccepted() override;
  bool IsRegisterPolicyRevoked() override;
  std::string GetPolicyError() override;
  void CheckInternetAccess(const std::string& url) override;
  void StartInternetChecking(const std::string& url, int timeInterval) override;
  void StopInternetChecking() override;
  std::string GetSocialNetworks() override;
  void Share(const std::string& networkName, const ShareParameters& parameters) override;

  // Makes the class handle when there is none; false (the failure logged) when it cannot be made.
  bool InitAndroidClass();
  bool hasClassHandle() const { return playerActivityContext.valid(); }

 private:
  // InitAndroidClass, then the call; a failure is logged after `beforeFailure` (when given) and
  // gives the empty value.
  engine::java::Value Call(const char* method, const char* signature, std::vector<engine::java::Value> args = {},
                           const char* beforeFailure = nullptr);
  bool CallBool(const char* method, const char* signature, std::vector<engine::java::Value> args = {});
  int CallInt(const char* method, const char* signature);
  std::string CallText(const char* method);
  // "Call Android. " + text() through the logger; the text is built only in debug mode.
  template <class Text>
    requires std::invocable<Text>
  void Debug(Text&& text) const {
    if (DebugMode) DebugLine(text());
  }
  void Debug(const char* text) const {
    if (DebugMode) DebugLine(text);
  }
  void DebugLine(const std::string& text) const;
  void Console(const std::string& text) const;  // the same to the platform console log

  engine::java::Class playerActivityContext;
};

}  // namespace ads
