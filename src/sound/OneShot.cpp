/*
 * Takes a pooled player per call, so repeated calls can overlap.
 */
#include "sound/OneShot.h"

#include "sound/SoundPlayer.h"

namespace sound {

void OneShot::PlaySound() {
  if (auto* player = TakePlayer()) player->Play(clip, &gameObject(), true, false, audioMixerGroup);
}

}  // namespace sound
