// Plays `clip` once at this object's position (following it) on a player taken from the pool by
// the name of `soundPlayerTemplate`. PlaySound is for buttons, animation events and components.
#pragma once

#include <memory>

#include "sound/PooledSound.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace sound {

class OneShot : public PooledSound {
 public:
  std::shared_ptr<engine::AudioClip> clip;

  void PlaySound();
};

}  // namespace sound
