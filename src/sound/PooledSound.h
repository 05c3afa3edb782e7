// What the sound components that play on a pooled player share: the mixer group they play in and
// the pool template by whose name a player is taken (OneShot, OneShotRandom, LoopController).
//
//   TakePlayer()   a player from the pool, or nullptr with one warning in the component's life
//                  when there is no pool, no such template, or the copy carries no SoundPlayer
#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {
class AudioMixerGroup;
}  // namespace engine

namespace sound {

class SoundPlayer;

class PooledSound : public engine::Component {
 public:
  std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup;
  engine::GameObject* soundPlayerTemplate = nullptr;

 protected:
  SoundPlayer* TakePlayer();

 private:
  bool warned_ = false;
};

}  // namespace sound
