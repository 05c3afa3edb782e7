// The privacy policy, end-user agreement, terms of service and registration consent, all held by
// the native library: queries forwarded to the bridge, and events from its "onPolicyHandler"
// messages.
//
//   Ready, Shown                       no argument
//   Error, Accepted, Revoked           the message's "type" (the empty text when it has none)
//   HandlePolicyMessage(text, debug)   decodes {"event", "type"} and raises at most one event
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace ads {

struct Policy {
  static inline engine::Event<> Ready;
  static inline engine::Event<> Shown;
  static inline engine::Event<const std::string&> Error;
  static inline engine::Event<const std::string&> Accepted;
  static inline engine::Event<const std::string&> Revoked;

  static bool IsReady();
  static void ShowPolicyContent();
  static void ShowRegisterPolicyContent();
  static std::string GetRegisterText();
  static std::string GetPrivacyUrl();
  static std::string GetEulaUrl();
  static std::string GetTosUrl();
  static void StartGDPR();
  static bool IsPolicyShown();
  static bool IsBasePolicyRequired();
  static bool IsRegisterPolicyRequired();
  static bool IsBasePolicyAccepted();
  static bool IsRegisterPolicyAccepted();
  static bool IsRegisterPolicyRevoked();
  static std::string GetPolicyError();
};

void HandlePolicyMessage(std::string_view text, bool debugMode);

}  // namespace ads
