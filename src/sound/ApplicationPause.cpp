/*
 * Funnels three signals into pauseActive. The impression connection is made in OnEnable and
 * dropped in OnDisable, and regaining the focus or resuming raises nothing, so listeners hear only
 * about pauses.
 */
#include "sound/ApplicationPause.h"

#include "ads/Ad.h"

namespace sound {

void ApplicationPause::OnInterstitialImpression() {
  if (isActiveAndEnabled()) pauseActive.Raise();
}

void ApplicationPause::OnEnable() {
  impression_ = ads::Ad::Interstitial::Impression.Connect([this] { OnInterstitialImpression(); });
}

void ApplicationPause::OnDisable() { ads::Ad::Interstitial::Impression.Disconnect(impression_); }

void ApplicationPause::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) pauseActive.Raise();
}

void ApplicationPause::OnApplicationPause(bool paused) {
  if (paused) pauseActive.Raise();
}

}  // namespace sound
