// The SDL2_mixer audio system: one device, a pool of mixer channels, and the voices that sources
// hold on them. A streamed clip's voice is the mixer's one music stream instead of a channel (a
// second streamed voice at a time, or one at a pitch other than 1, decodes the clip onto a channel).
// Mixer state is process-wide, so only one SdlAudio drives it at a time; a second one, while the
// first lives, stays silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"

struct _Mix_Music;

namespace engine::sdl {

class SdlAudio final : public AudioSystem {
 public:
  explicit SdlAudio(bool headless);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool hasDevice() const override { return open_; }
  void SetPaused(bool paused) override;
  bool paused() const override { return paused_; }
  void SetVolume(float volume) override;
  float volume() const override { return volume_; }

  void Play(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale) override;
  void Pause(AudioSource& source) override;
  void UnPause(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  double Time(const AudioSource& source) const override;

  std::vector<int> ChannelsOf(const AudioSource& source) const override;
  bool IsChannelPlaying(int channel) const override;
  float ChannelVolume(int channel) const override;

  void AfterUpdate(Engine&) override;  // channel gains follow sources and groups

 private:
  // Bytes the mixer has taken from a channel since its voice started, counted on the audio thread.
  struct Counter {
    std::atomic<std::uint64_t> bytes{0};
  };
  struct FreeMusic {
    void operator()(_Mix_Music* music) const;  // halts it first when it plays
  };
  struct Voice {
    Weak<AudioSource> source;
    const AudioSource* key = nullptr;
    std::shared_ptr<AudioClip> clip;  // kept while it sounds
    int channel = -1;                 // -1 for the music stream
    std::unique_ptr<_Mix_Music, FreeMusic> music;
    bool oneShot = false;
    bool loop = false;
    float scale = 1.f;
    double rate = 1.0;  // playback rate of the chunk on the channel
    bool heldBySource = false;
    bool pending = false;  // a streamed clip's voice waiting to be decoded onto a channel
  };

  bool OpenDevice(const char* driver);
  void StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot, float scale, bool loop);
  bool StartStream(Voice& voice);
  bool StartOnChannel(Voice& voice);
  bool MusicTaken() const;
  // What a voice does to its channel or to the music stream.
  static bool Sounding(const Voice& voice);
  static void Hold(const Voice& voice);
  static void Resume(const Voice& voice);
  static void SetGain(const Voice& voice, int volume);
  int AcquireChannel();
  int MixVolume(const Voice& voice) const;
  void HaltWhere(const AudioSource& source, bool onlyMain);

  bool active_ = false;        // this instance drives the mixer
  bool ownsSubsystem_ = false;  // SDL_InitSubSystem(AUDIO) succeeded here
  bool open_ = false;
  bool paused_ = false;
  float volume_ = 1.f;
  double bytesPerSecond_ = 0.0;
  std::vector<Voice> voices_;
  std::vector<std::unique_ptr<Counter>> counters_;  // one per channel; stable addresses
};

}  // namespace engine::sdl
