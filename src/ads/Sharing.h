// Sharing to social networks through the native library, and the outcome it reports.
//
//   Sharing::GetSocialNetworks()          the networks the library supports, in its order
//   Sharing::Share(network, parameters)   the bridge's Share; parameters handed over unchanged
//   Sharing::Completed / Canceled / Error events raised from the library's "onShareHandler" answer
//   HandleShareResult(text)               what QvEvents.onShareHandler runs: a JSON object whose
//                                         "result" is "complete", "canceled" or "error"; Error
//                                         carries the decoded "errorText" (empty when missing or
//                                         not a text). Anything else raises nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/bridge/INativeBridge.h"
#include "engine/core/Event.h"

namespace ads {

struct Sharing {
  static inline engine::Event<> Completed;
  static inline engine::Event<> Canceled;
  static inline engine::Event<const std::string&> Error;

  static std::vector<std::string> GetSocialNetworks();
  static void Share(const std::string& networkName, const ShareParameters& parameters);

  static void ResetProcessState();
};

void HandleShareResult(std::string_view text);

}  // namespace ads
