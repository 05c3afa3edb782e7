#include "sound/LoopController.h"

#include "sound/SoundPlayer.h"

namespace sound {

void LoopController::RunSound() {
  if (isActive) return;
  SoundPlayer* player = TakePlayer();
  if (!player) return;  // stays inactive, so a later RunSound can try again
  isActive = true;
  soundPlayer_Shot = player->Play(clip, &gameObject(), true, true, audioMixerGroup);
}

void LoopController::StopSound() {
  if (!isActive) return;
  isActive = false;
  if (SoundPlayer* player = soundPlayer_Shot.get()) player->Stop();
  soundPlayer_Shot.reset();
}

}  // namespace sound
