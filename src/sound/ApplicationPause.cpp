#include "sound/ApplicationPause.h"

namespace sound {

void ApplicationPause::OnInterstitialImpression() {
  if (isActiveAndEnabled()) pauseActive.Raise();
}

void ApplicationPause::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) pauseActive.Raise();
}

void ApplicationPause::OnApplicationPause(bool paused) {
  if (paused) pauseActive.Raise();
}

}  // namespace sound
