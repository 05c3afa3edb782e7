// Plays `clip` once at this object's position (following it) on a player taken from the pool by
// the name of `soundPlayerTemplate`. PlaySound is for buttons, animation events and components.
#pragma once

#include <memory>

#include "engine/Object.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace sound {

class SoundPlayer;

class OneShot : public engine::Component {
 public:
  std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup;
  std::shared_ptr<engine::AudioClip> clip;
  engine::GameObject* soundPlayerTemplate = nullptr;

  void PlaySound();

 private:
  bool warned_ = false;
};

// A player from the pool by the template's name, or nullptr (with one warning per `warned` flag)
// when there is no pool, no such template, or the copy carries no SoundPlayer.
SoundPlayer* TakePlayer(const engine::GameObject* soundPlayerTemplate, const engine::GameObject& requester, bool& warned);

}  // namespace sound
