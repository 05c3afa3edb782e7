// The audio service: the engine system that owns the sound device and the channels that sources
// play on, plus the listener's global pause and volume.
//
//   AttachAudio(engine, headless)  adds the platform's audio system; headless uses the dummy driver,
//                                  a window tries the real device and falls back to the dummy one;
//                                  with no device at all everything runs silently (one warning)
//   engine.GetSystem<AudioSystem>() the attached system, or nullptr (sources then stay silent)
//
// Listener (global):
//   SetPaused(bool) / paused()     pauses every channel; resuming continues each where it was, except
//                                  those their source paused; sources played while paused start paused
//   SetVolume(v) / volume()        a gain in [0, 1] over every source
//
// Diagnostics (read back from the mixer itself, for tests and state dumps):
//   hasDevice()                    false when no device could be opened
//   ChannelsOf(source)             the channels currently held by a source (main voice first)
//   IsChannelPlaying(ch)           the mixer's own view (true while paused)
//   ChannelVolume(ch)              the gain applied to a channel, in [0, 1]
//
// The voice operations are what AudioSource calls; game code uses AudioSource instead.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  virtual bool hasDevice() const = 0;

  virtual void SetPaused(bool paused) = 0;
  virtual bool paused() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float volume() const = 0;

  // Voices of a source. Play (re)starts its main voice with its clip, loop and pitch; a one-shot
  // is an extra voice with its own clip and volume scale that never loops.
  virtual void Play(AudioSource& source) = 0;
  virtual void PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale) = 0;
  virtual void Pause(AudioSource& source) = 0;
  virtual void UnPause(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;  // every voice of the source
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  virtual double Time(const AudioSource& source) const = 0;

  virtual std::vector<int> ChannelsOf(const AudioSource& source) const = 0;
  virtual bool IsChannelPlaying(int channel) const = 0;
  virtual float ChannelVolume(int channel) const = 0;
};

void AttachAudio(Engine& engine, bool headless);

// For main() only, before the run whose end is the end of the process: the audio system, when
// destroyed, silences the mixer and unhooks everything of its own, but leaves the device and its
// thread to the process's exit instead of closing them (closing joins the audio thread, which
// sleeps out a whole buffer: 50-70 ms). Everything else, the prefs included, still closes normally.
void LeaveAudioDeviceToProcessExit();

}  // namespace engine
