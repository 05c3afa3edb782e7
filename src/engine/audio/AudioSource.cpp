#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem* AudioSource::audio() const { return engine().GetSystem<AudioSystem>(); }

namespace {

// Each sound that starts is logged at info level, so a scripted play can tell what a player heard; a
// silenced one (muted, pitch 0, volume or group at zero) says so.
void LogStarted(const AudioSource& source, const AudioClip& clip, float gain) {
  LogInfo("sound " + clip.name() + " on " + source.gameObject().Path() + (gain > 0.f ? "" : " (silent)"));
}

}  // namespace

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    LogWarning("AudioSource on " + gameObject().Path() + " is disabled; Play ignored");
    return;
  }
  if (auto* a = audio()) {
    a->Play(*this);
    if (clip) LogStarted(*this, *clip, EffectiveGain());
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  if (auto* a = audio()) {
    LogStarted(*this, *oneShot, EffectiveGain() * volumeScale);
    a->PlayOneShot(*this, std::move(oneShot), volumeScale);
  }
}

void AudioSource::Pause() {
  if (auto* a = audio()) a->Pause(*this);
}

void AudioSource::UnPause() {
  if (auto* a = audio()) a->UnPause(*this);
}

void AudioSource::Stop() {
  if (auto* a = audio()) a->Stop(*this);
}

bool AudioSource::isPlaying() const {
  const auto* a = audio();
  return a && a->IsPlaying(*this);
}

double AudioSource::time() const {
  const auto* a = audio();
  return a ? a->Time(*this) : 0.0;
}

float AudioSource::EffectiveGain() const {
  if (mute || !(pitch > 0.f)) return 0.f;
  const float gain = std::clamp(volume, 0.f, 1.f) * (outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.f);
  return gain > 0.f ? gain : 0.f;  // std::clamp passes NaN through; it ends here as silence
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
