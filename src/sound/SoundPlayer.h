// Plays one clip on the audio source of its object (a pool player: audio source, SoundPlayer,
// FollowToTarget, AutoDestroy).
//
//   Play(clip, at, follow, loop, group)   moves to `at` (following it when asked), plays on `group`;
//                                         a one-shot goes back to the pool when the clip has played
//                                         (game time). Returns this player.
//   Play(clip, at, follow, volume)        a one-shot at `volume`, on no mixer group
//   Stop()                                stops and returns the player to the pool on the next frame
//
// Every frame the source's pitch follows the game's time scale at or below 0.5 (so a paused game,
// scale 0, silences it) and is 1 above. On `ApplicationPause::pauseActive` the source pauses;
// nothing resumes it: a one-shot's timer still returns it, a loop stays paused until stopped.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace sound {

class AutoDestroy;
class FollowToTarget;

class SoundPlayer : public engine::Component {
 public:
  FollowToTarget* followToTarget = nullptr;
  AutoDestroy* autoDestroy = nullptr;

  SoundPlayer* Play(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* createPosition, bool isFollowToTarget,
                    bool isLoop, std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup);
  SoundPlayer* Play(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* createPosition, bool isFollowToTarget,
                    float volume);
  void Stop();

  engine::AudioSource* source() const { return source_; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  SoundPlayer* Start(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* createPosition, bool isFollowToTarget,
                     bool isLoop);
  void PauseStep();
  float PitchNow() const;

  engine::AudioSource* source_ = nullptr;
  engine::Event<>::Connection pauseConnection_ = 0;
};

}  // namespace sound
