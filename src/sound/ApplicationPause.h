// Raises the process-wide `pauseActive` when the application loses the focus or is paused by the
// system, and when an interstitial advertisement is shown; every sound player pauses on it.
//
//   pauseActive                  callbacks without arguments
//   OnInterstitialImpression()   raises it; what the interstitial's impression event drives
//
// While enabled it listens to the interstitial's `Impression` (Ad::Interstitial).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace sound {

class ApplicationPause : public engine::Component {
 public:
  static inline engine::Event<> pauseActive;

  void OnInterstitialImpression();

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Event<>::Connection impression_ = 0;
};

}  // namespace sound
