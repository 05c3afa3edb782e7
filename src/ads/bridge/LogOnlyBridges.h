// The bridges of platforms without a native library here: every operation only writes its debug
// line (while DebugMode is on) and answers false, 0 or the empty text.
//
// A line is the bridge's prefix ("Call iOS. "), the operation's name and a suffix: the listener
// operations name the object and the kind, SetBannerVisible " to " + the value, the readiness and
// delay queries ": " + the result. Each platform differs from that in a few lines, overridden below.
#pragma once

#include <string>
#include <string_view>

#include "ads/bridge/INativeBridge.h"

namespace ads {

// Common base of the platform bridges. It implements the operations once, and a platform class
// overrides those whose wording, route or answer differs. Operations without an answer use Line,
// Plain writes the name alone and returns the answer, and Result writes the answer as well. The
// helpers are const because they only read the prefix and DebugMode, which comes from
// INativeBridge.
class LogOnlyBridge : public INativeBridge {
 public:
  // The prefix must bring its own trailing space, as nothing is inserted between it and the text:
  // "Call iOS. " + "Share" gives "Call iOS. Share".
  explicit LogOnlyBridge(std::string prefix) : prefix_(std::move(prefix)) {}

  void NewSceneEvent() override { Line("NewSceneEvent"); }
  void PauseSceneEvent() override { Line("PauseSceneEvent"); }
  void ResumeSceneEvent() override { Line("ResumeSceneEvent"); }
  void ApplicationInactiveEvent() override { Line("ApplicationInactiveEvent"); }
  void OrientationChangeEvent() override;
  void AddAdListener(const std::string& objectName, const std::string& bannerType) override;
  void RemoveAdListener(const std::string& objectName, const std::string& bannerType) override;
  void SetBannerVisible(bool value) override;
  bool SetInterstitialListener(const std::string& objectName) override;
  void RemoveInterstitialListener() override { Line("RemoveInterstitialListener"); }
  // The literal false selects the bool overload of Result. A 0 here would select the int one and
  // write a number instead of the truth text.
  bool IsInterstitialReady() override { return Result("IsInterstitialReady", false); }
  void ShowInterstitial() override { Line("ShowInterstitial"); }
  // The parameter is unnamed because the delay is not kept; getCurrentInterstitialDelay goes on
  // answering 0 afterwards.
  bool setInterstitialDelay(int) override { return Result("setInterstitialDelay", false); }
  int getCurrentInterstitialDelay() override { return Result("getCurrentInterstitialDelay", 0); }
  int TimeAfterInterstitial() override { return Result("TimeAfterInterstitial", 0); }
  void ShowRewardedVideo() override { Line("ShowRewardedVideo"); }
  bool IsRewardedVideoReady() override { return Result("IsRewardedVideoReady", false); }
  bool IsCommercialReady() override { return Result("IsCommercialReady", false); }
  // Plain leaves the number out of the line. iOSBridge overrides both sizes to show it.
  int GetBannerWidth() override { return Plain("GetBannerWidth", 0); }
  int GetBannerHeight() override { return Plain("GetBannerHeight", 0); }
  void ShowPolicyContent() override { Line("ShowPolicyContent"); }
  void ShowRegisterPolicyContent() override { Line("ShowRegisterPolicyContent"); }
  // Passing std::string() makes T a std::string in Plain; a bare literal would make it a const
  // char pointer.
  std::string GetPrivacyUrl() override { return Plain("GetPrivacyUrl", std::string()); }
  std::string GetEulaUrl() override { return Plain("GetEulaUrl", std::string()); }
  std::string GetTosUrl() override { return Plain("GetTosUrl", std::string()); }
  std::string GetRegisterText() override { return Plain("GetRegisterText", std::string()); }
  bool IsPolicyReady() override { return Result("IsPolicyReady", false); }
  void StartGDPR() override { Line("StartGDPR"); }
  // These six policy queries show no answer here. iOSBridge sends the same six to the console log,
  // and MacBridge adds the answer through Result.
  bool IsPolicyShown() override { return Plain("IsPolicyShown", false); }
  bool IsBasePolicyRequired() override { return Plain("IsBasePolicyRequired", false); }
  bool IsRegisterPolicyRequired() override { return Plain("IsRegisterPolicyRequired", false); }
  bool IsBasePolicyAccepted() override { return Plain("IsBasePolicyAccepted", false); }
  bool IsRegisterPolicyAccepted() override { return Plain("IsRegisterPolicyAccepted", false); }
  bool IsRegisterPolicyRevoked() override { return Plain("IsRegisterPolicyRevoked", false); }
  std::string GetPolicyError() override { return Plain("GetPolicyError", std::string()); }
  // The argument is not part of the line, and nothing is checked.
  void CheckInternetAccess(const std::string&) override { Line("CheckInternetAccess"); }
  void StartInternetChecking(const std::string&, int) override { Line("StartInternetChecking"); }
  void StopInternetChecking() override { Line("StopInternetChecking"); }
  std::string GetSocialNetworks() override { return Plain("GetSocialNetworks", std::string()); }
  // Nothing is shared, and neither the network name nor the parameters reach the line.
  void Share(const std::string&, const ShareParameters&) override { Line("Share"); }

 protected:
  // prefix + text through the manager's logger, while DebugMode is on.
  void Line(std::string_view text) const;
  // prefix + text straight to the platform's console log, while DebugMode is on.
  void Console(std::string_view text) const;
  // The line "name" and the answer.
  template <class T>
  T Plain(std::string_view name, T answer) const {
    // The answer is returned untouched and never formatted, so one template serves bool, int and
    // std::string alike.
    Line(name);
    return answer;
  }
  // The line "name: answer" and the answer.
  bool Result(std::string_view name, bool answer) const;
  // Overloads rather than a template because the text depends on the type: TruthText for bool,
  // std::to_string for int. An answer of a third type such as long would be ambiguous between the
  // two.
  int Result(std::string_view name, int answer) const;

  // Fixed at construction. Being const, it also rules out assigning one bridge to another.
  const std::string prefix_;
};

// Differs from the base in wording and route, not in its answers. Some lines carry extra words
// such as "result: ", the internet operations drop the prefix, and the policy state queries go to
// the console log.
class iOSBridge final : public LogOnlyBridge {
 public:
  iOSBridge() : LogOnlyBridge("Call iOS. ") {}
  void NewSceneEvent() override;
  bool setInterstitialDelay(int) override;
  bool IsRewardedVideoReady() override;
  int GetBannerWidth() override;
  int GetBannerHeight() override;
  void CheckInternetAccess(const std::string&) override;
  void StartInternetChecking(const std::string&, int) override;
  void StopInternetChecking() override;
  // Overridden just for the route: name and answer are the base's.
  bool IsPolicyShown() override { return Quiet("IsPolicyShown"); }
  bool IsBasePolicyRequired() override { return Quiet("IsBasePolicyRequired"); }
  bool IsRegisterPolicyRequired() override { return Quiet("IsRegisterPolicyRequired"); }
  bool IsBasePolicyAccepted() override { return Quiet("IsBasePolicyAccepted"); }
  bool IsRegisterPolicyAccepted() override { return Quiet("IsRegisterPolicyAccepted"); }
  bool IsRegisterPolicyRevoked() override { return Quiet("IsRegisterPolicyRevoked"); }
  std::string GetPolicyError() override;

 private:
  bool Quiet(std::string_view name) const;  // to the console log, false
};

// Differs from the base in two lines, which put "Bridge " before the operation's name; the answers
// are the same.
class tvOSBridge final : public LogOnlyBridge {
 public:
  tvOSBridge() : LogOnlyBridge("Call tvOS. ") {}
  bool setInterstitialDelay(int) override;
  bool IsRewardedVideoReady() override;
};

// Shows the answer where the base writes only the name: the policy state queries go through Result
// and the text queries through Text. The two readiness queries add "Bridge ", and StartGDPR goes
// to the console log.
class MacBridge final : public LogOnlyBridge {
 public:
  MacBridge() : LogOnlyBridge("Call macOS. ") {}
  bool IsRewardedVideoReady() override;
  bool IsCommercialReady() override;
  void StartGDPR() override;
  bool IsPolicyShown() override { return Result("IsPolicyShown", false); }
  bool IsBasePolicyRequired() override { return Result("IsBasePolicyRequired", false); }
  bool IsRegisterPolicyRequired() override { return Result("IsRegisterPolicyRequired", false); }
  bool IsBasePolicyAccepted() override { return Result("IsBasePolicyAccepted", false); }
  bool IsRegisterPolicyAccepted() override { return Result("IsRegisterPolicyAccepted", false); }
  bool IsRegisterPolicyRevoked() override { return Result("IsRegisterPolicyRevoked", false); }
  std::string GetPolicyError() override { return Text("GetPolicyError"); }
  std::string GetPrivacyUrl() override { return Text("GetPrivacyUrl"); }
  std::string GetEulaUrl() override { return Text("GetEulaUrl"); }
  std::string GetTosUrl() override { return Text("GetTosUrl"); }
  std::string GetRegisterText() override { return Text("GetRegisterText"); }

 private:
  std::string Text(std::string_view name) const;  // "name: " + the empty answer
};

// Stays closest to the base: StartGDPR takes the console route, and the privacy query has its own
// spelling in the line.
class UWPBridge final : public LogOnlyBridge {
 public:
  UWPBridge() : LogOnlyBridge("Call UWP. ") {}
  void StartGDPR() override;
  std::string GetPrivacyUrl() override;
};

}  // namespace ads
