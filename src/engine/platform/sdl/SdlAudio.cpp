#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioClip.h"

namespace engine {

void AttachAudio(Engine& engine, bool headless) { engine.AddSystem(std::make_unique<sdl::SdlAudio>(headless)); }

namespace {
bool g_leaveDeviceToExit = false;
}
void LeaveAudioDeviceToProcessExit() { g_leaveDeviceToExit = true; }

}  // namespace engine

namespace engine::sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
constexpr int kChunkFrames = 1024;
constexpr int kInitialMixChannels = 32;

SdlAudio* g_driver = nullptr;  // the instance that owns the process-wide mixer

void CountMixed(int /*channel*/, void* /*stream*/, int length, void* counter) {
  static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(static_cast<std::uint64_t>(length),
                                                                std::memory_order_relaxed);
}

bool IsDriver(const char* driver) {
  const char* current = SDL_GetCurrentAudioDriver();
  return current && driver && std::string(current) == driver;
}

}  // namespace

SdlAudio::SdlAudio(bool headless) {
  if (g_driver) {
    LogWarning("audio: another audio system already drives the mixer; this one stays silent");
    return;
  }
  g_driver = this;
  active_ = true;

  std::string reason;
  if (!headless) {
    if (OpenDevice(nullptr)) return;
    reason = SDL_GetError();
    LogWarning("audio: cannot open the sound device (" + reason + "); using the dummy driver");
  }
  if (!OpenDevice("dummy"))
    LogWarning("audio: no audio device, not even the dummy one (" + std::string(SDL_GetError()) +
               "); sound is off");
}

bool SdlAudio::OpenDevice(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (!ownsSubsystem_) ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the hint is process-wide; leave it as it was
  if (!ownsSubsystem_) return false;
  // The subsystem may already run another driver (from our failed try, or someone else's init):
  // switching in place keeps its reference count.
  if (driver && !IsDriver(driver) && SDL_AudioInit(driver) != 0) return false;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannelsOut, kChunkFrames) != 0) return false;

  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bytesPerSecond_ = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(kInitialMixChannels);
  while (counters_.size() < static_cast<std::size_t>(kInitialMixChannels)) counters_.push_back(std::make_unique<Counter>());
  open_ = true;
  return true;
}

SdlAudio::~SdlAudio() {
  if (!active_) return;
  if (open_) {
    Mix_HaltChannel(-1);
    voices_.clear();  // frees the music stream while the device is open
    if (g_leaveDeviceToExit) {
      // Every mixer call takes the device's lock, so once these return the callback can no longer
      // reach a chunk, a counter or a hook of ours; from then on it mixes silence until the exit.
      Mix_HaltMusic();
      Mix_HookMusic(nullptr, nullptr);
      Mix_SetPostMix(nullptr, nullptr);
      for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch) Mix_UnregisterAllEffects(ch);
      Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
      g_driver = nullptr;
      return;
    }
    Mix_CloseAudio();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_driver = nullptr;
}

// Listener -----------------------------------------------------------------------------------------

void SdlAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  // Voices their source paused stay held.
  for (const auto& v : voices_)
    if (!v.heldBySource) Resume(v);
}

void SdlAudio::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  for (const auto& v : voices_) SetGain(v, MixVolume(v));
}

// Voices -----------------------------------------------------------------------------------------------

void SdlAudio::FreeMusic::operator()(_Mix_Music* music) const { Mix_FreeMusic(music); }

// A waiting voice counts as sounding: it starts at the end of the frame.
bool SdlAudio::Sounding(const Voice& v) {
  return v.pending || (v.music ? Mix_PlayingMusic() != 0 : Mix_Playing(v.channel) != 0);
}

void SdlAudio::Hold(const Voice& v) {
  if (v.music) Mix_PauseMusic();
  else if (v.channel >= 0) Mix_Pause(v.channel);
}

void SdlAudio::Resume(const Voice& v) {
  if (v.music) Mix_ResumeMusic();
  else if (v.channel >= 0) Mix_Resume(v.channel);
}

void SdlAudio::SetGain(const Voice& v, int volume) {
  if (v.music) Mix_VolumeMusic(volume);
  else if (v.channel >= 0) Mix_Volume(v.channel, volume);
}

bool SdlAudio::MusicTaken() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.music != nullptr; });
}

int SdlAudio::MixVolume(const Voice& voice) const {
  const AudioSource* source = voice.source.get();
  const float gain = source ? source->EffectiveGain() * std::clamp(voice.scale, 0.f, 1.f) * volume_ : 0.f;
  return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

int SdlAudio::AcquireChannel() {
  const int count = Mix_AllocateChannels(-1);
  for (int ch = 0; ch < count; ++ch) {
    if (Mix_Playing(ch)) continue;
    std::erase_if(voices_, [ch](const Voice& v) { return v.channel == ch; });  // ended on its own
    return ch;
  }
  const int grown = std::max(kInitialMixChannels, count * 2);
  if (Mix_AllocateChannels(grown) != grown) return -1;
  while (counters_.size() < static_cast<std::size_t>(grown)) counters_.push_back(std::make_unique<Counter>());
  return count;
}

void SdlAudio::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot, float scale, bool loop) {
  auto* native = static_cast<SdlAudioClip*>(clip->native());
  if (!open_ || !native) return;
  Voice voice{&source, &source, std::move(clip), -1, nullptr, oneShot, loop, scale, 1.0, false, false};
  if (native->streamed()) {
    // Pitch 0 is silence (EffectiveGain): the stream serves it as well as pitch 1.
    if (!MusicTaken() && !(source.pitch > 0.f && std::lround(source.pitch * 100.0) != 100)) {
      if (StartStream(voice)) voices_.push_back(std::move(voice));
      return;
    }
    // Decoding the whole clip onto a channel waits for the end of the frame: a voice stopped in the
    // frame it began (a later copy of a scene's music switching itself off) costs no decode.
    voice.pending = true;
    voices_.push_back(std::move(voice));
    return;
  }
  if (StartOnChannel(voice)) voices_.push_back(std::move(voice));
}

bool SdlAudio::StartOnChannel(Voice& voice) {
  const AudioSource* source = voice.source.get();
  if (!source) return false;
  auto* native = static_cast<SdlAudioClip*>(voice.clip->native());
  // Pitch 0 plays the clip as it is, at volume 0 (EffectiveGain), so that unmuting is instant.
  double rate = 1.0;
  Mix_Chunk* chunk = source->pitch > 0.f ? native->ChunkFor(source->pitch, rate) : native->chunk();
  if (!chunk) return false;  // undecodable: said once at the first play, silent since

  const int ch = AcquireChannel();
  if (ch < 0) {
    LogWarning("audio: no free channel for \"" + voice.clip->name() + "\": " + Mix_GetError());
    return false;
  }
  voice.channel = ch;
  voice.rate = rate;
  Counter& counter = *counters_[static_cast<std::size_t>(ch)];

  // SDL_mixer drops a channel's effects when it ends or halts, but not when its chunk is freed
  // under it; start clean so that one counter counts each byte once.
  Mix_UnregisterAllEffects(ch);
  counter.bytes.store(0);
  // While the listener (or a waiting voice's source) is paused the voice starts held; until
  // Mix_Pause lands it plays at volume 0.
  const bool held = paused_ || voice.heldBySource;
  Mix_Volume(ch, held ? 0 : MixVolume(voice));
  if (Mix_PlayChannel(ch, chunk, voice.loop ? -1 : 0) < 0) {
    LogWarning("audio: cannot play \"" + voice.clip->name() + "\": " + Mix_GetError());
    return false;
  }
  Mix_RegisterEffect(ch, CountMixed, nullptr, &counter.bytes);
  if (held) {
    Mix_Pause(ch);
    Mix_Volume(ch, MixVolume(voice));
  }
  return true;
}

bool SdlAudio::StartStream(Voice& voice) {
  Mix_Music* music = static_cast<SdlAudioClip*>(voice.clip->native())->OpenStream();
  if (!music) return false;
  voice.music.reset(music);
  // As for a channel: while the listener is paused the stream starts held.
  Mix_VolumeMusic(paused_ ? 0 : MixVolume(voice));
  if (Mix_PlayMusic(music, voice.loop ? -1 : 0) != 0) {
    LogWarning("audio: cannot play \"" + voice.clip->name() + "\": " + Mix_GetError());
    return false;
  }
  if (paused_) {
    Mix_PauseMusic();
    Mix_VolumeMusic(MixVolume(voice));
  }
  return true;
}

void SdlAudio::HaltWhere(const AudioSource& source, bool onlyMain) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.key != &source || (onlyMain && v.oneShot)) return false;
    if (open_ && v.channel >= 0) Mix_HaltChannel(v.channel);  // the stream halts as it is freed
    return true;
  });
}

void SdlAudio::Play(AudioSource& source) {
  HaltWhere(source, /*onlyMain=*/true);
  if (source.clip) StartVoice(source, source.clip, false, 1.f, source.loop);
}

void SdlAudio::PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (clip) StartVoice(source, std::move(clip), true, volumeScale, false);
}

void SdlAudio::Pause(AudioSource& source) {
  for (auto& v : voices_)
    if (v.key == &source && !v.heldBySource) {
      v.heldBySource = true;
      Hold(v);
    }
}

void SdlAudio::UnPause(AudioSource& source) {
  for (auto& v : voices_)
    if (v.key == &source && v.heldBySource) {
      v.heldBySource = false;
      if (!paused_) Resume(v);
    }
}

void SdlAudio::Stop(AudioSource& source) { HaltWhere(source, /*onlyMain=*/false); }

bool SdlAudio::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.key == &source && !v.heldBySource && Sounding(v);
  });
}

double SdlAudio::Time(const AudioSource& source) const {
  for (const auto& v : voices_) {
    if (v.key != &source || v.oneShot || !Sounding(v)) continue;
    if (v.pending) return 0.0;
    const double length = v.clip->length();
    const double played =
        v.music ? std::max(0.0, Mix_GetMusicPosition(v.music.get()))
                : static_cast<double>(counters_[static_cast<std::size_t>(v.channel)]->bytes.load()) / bytesPerSecond_ * v.rate;
    if (length <= 0.0) return 0.0;
    return v.loop ? std::fmod(played, length) : std::min(played, length);
  }
  return 0.0;
}

std::vector<int> SdlAudio::ChannelsOf(const AudioSource& source) const {
  std::vector<int> out;
  for (const auto& v : voices_)
    if (v.key == &source && !v.oneShot && v.channel >= 0 && Mix_Playing(v.channel)) out.push_back(v.channel);
  for (const auto& v : voices_)
    if (v.key == &source && v.oneShot && v.channel >= 0 && Mix_Playing(v.channel)) out.push_back(v.channel);
  return out;
}

bool SdlAudio::IsChannelPlaying(int channel) const {
  return open_ && channel >= 0 && channel < Mix_AllocateChannels(-1) && Mix_Playing(channel) != 0;
}

float SdlAudio::ChannelVolume(int channel) const {
  if (!open_ || channel < 0 || channel >= Mix_AllocateChannels(-1)) return 0.f;
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

void SdlAudio::AfterUpdate(Engine&) {
  if (!open_) return;
  if (std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.pending; })) {
    std::vector<Voice> waiting;
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (!it->pending) {
        ++it;
        continue;
      }
      waiting.push_back(std::move(*it));
      it = voices_.erase(it);
    }
    for (Voice& v : waiting) {
      v.pending = false;
      if (StartOnChannel(v)) voices_.push_back(std::move(v));
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    if (!Sounding(v)) return true;
    if (!v.source) {  // its source went without telling us; never leave a voice unowned
      if (v.channel >= 0) Mix_HaltChannel(v.channel);
      return true;
    }
    return false;
  });
  for (const auto& v : voices_) SetGain(v, MixVolume(v));
}

}  // namespace engine::sdl
