// Plays `clip` in a loop at this object's position (following it) until stopped.
//
//   RunSound()    starts the loop unless one runs; keeps its player in soundPlayer_Shot
//   StopSound()   stops the running loop (its player returns to the pool); otherwise nothing
// Disabling or destroying the controller (a scene change) stops its loop too: the player lives
// with the pool, and would otherwise loop on for ever.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "sound/PooledSound.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace sound {

class LoopController : public PooledSound {
 public:
  std::shared_ptr<engine::AudioClip> clip;

  engine::Weak<SoundPlayer> soundPlayer_Shot;
  bool isActive = false;

  void RunSound();
  void StopSound();

  void OnDisable() override { StopSound(); }
};

}  // namespace sound
