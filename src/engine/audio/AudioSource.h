// A component that plays clips through the engine's AudioSystem.
//
// Fields:
//   clip         what Play plays
//   playOnAwake  play `clip` whenever the source becomes enabled (set fields inside a batch, as the
//                scene loader does, or the first OnEnable runs before they are set)
//   loop         the main voice repeats until stopped
//   volume       in [0, 1] (clamped when applied)
//   pitch        playback rate, 0 to 3. 0 silences the source (its channels play at volume 0 and
//                time keeps running). Other values play a copy of the clip resampled at that rate
//                (steps of 0.01, at least 0.1; cached per clip and rate). The rate is taken when a
//                voice starts: changing it later affects the next Play, except a change to or
//                from 0, which mutes or unmutes at once. Negative values count as 0.
//   mute         silences without stopping
//   outputAudioMixerGroup  the group whose chain of gains applies (none: unity)
//
// Operations:
//   Play()                      (re)starts the clip from its beginning; one-shots go on
//   PlayOneShot(clip, scale)    an extra, non-looping voice at volume * scale
//   Pause() / UnPause()         holds and resumes every voice of the source
//   Stop()                      ends every voice
//   isPlaying()                 a voice sounds (or is held only by the global pause)
//   time()                      position of the main voice in seconds, 0 when it is not playing
//   EffectiveGain()             volume * group chain gain, 0 when muted or at pitch 0
//
// Every Play and PlayOneShot that reaches the audio system logs "sound CLIP on PATH" at info level
// (" (silent)" appended when its gain is zero).
// Disabling or destroying the source stops it; enabling it again replays only with playOnAwake.
// The channel gains follow the fields once per frame, so a change is heard from the next frame.
#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1.f;
  float pitch = 1.f;
  bool mute = false;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  double time() const;

  float EffectiveGain() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* audio() const;
};

}  // namespace engine
