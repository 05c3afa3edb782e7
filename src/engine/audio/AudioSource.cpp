#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem* AudioSource::audio() const { return engine().GetSystem<AudioSystem>(); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    LogWarning("AudioSource on " + gameObject().Path() + " is disabled; Play ignored");
    return;
  }
  if (auto* a = audio()) a->Play(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  if (auto* a = audio()) a->PlayOneShot(*this, std::move(oneShot), volumeScale);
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
