// Raises the process-wide `pauseActive` when the application loses the focus or is paused by the
// system, and when an interstitial advertisement is shown; every sound player pauses on it.
//
//   pauseActive                  callbacks without arguments
//   OnInterstitialImpression()   raises it; what the interstitial's impression event drives
//
// Seam: the advertising layer has no interstitial units yet. Once `Interstitial.Impression`
// exists, connect OnInterstitialImpression to it in OnEnable and disconnect it in OnDisable, so
// only an enabled component listens.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace sound {

class ApplicationPause : public engine::Component {
 public:
  static inline engine::Event<> pauseActive;

  void OnInterstitialImpression();

  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace sound
