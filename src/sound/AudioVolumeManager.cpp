/*
 * Carries one volume between a slider, the prefs and the mixer. Init reads the stored value,
 * passes it through Apply, moves the slider and only then connects to it; later slider changes run
 * Apply again. The slider and the buttons keep to the slider's own range, while the prefs and the
 * mixer get the silent level at its bottom end.
 */
#include "sound/AudioVolumeManager.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Slider.h"
#include "sound/SettingsStateBut.h"

namespace sound {

engine::ui::Slider* AudioVolumeManager::slider() const { return gameObject().GetComponent<engine::ui::Slider>(); }

void AudioVolumeManager::Init() {
  engine::ui::Slider* s = slider();
  if (!s) {
    engine::LogWarning("AudioVolumeManager on \"" + gameObject().Path() + "\": no Slider on its object");
    return;
  }
  // A missing key means the maximum. The key is asked for, not guessed from a sentinel value:
  // −1 dB is a volume a slider can store.
  auto& prefs = engine().prefs();
  float v = s->maxValue;
  if (!nameGroup.empty() && prefs.HasKey(nameGroup)) {
    const float stored = prefs.GetFloat(nameGroup, s->maxValue);
    // A stored −80 clamps back to the minimum, so a slider of −40 to 0 comes up at −40. NaN is
    // skipped because clamping would not remove it.
    if (!std::isnan(stored)) v = engine::Clamp(stored, s->minValue, s->maxValue);
  }
  Apply(v);
  // On a repeated Init the listener is already connected, and a notifying set would run Apply a
  // second time.
  s->SetValueWithoutNotify(v);
  // The check is on the slider object, so a second Init on the same slider adds no second
  // connection.
  if (followed_.get() != s) {
    if (auto* old = followed_.get()) old->onValueChanged.Disconnect(connection_);
    connection_ = s->onValueChanged.Connect([this](float value) { Apply(value); });
    followed_ = s;
  }
}

void AudioVolumeManager::Apply(float v) {
  engine::ui::Slider* s = slider();
  const float sent = (s && v <= s->minValue) ? engine::kSilentDecibels : v;
  if (nameGroup.empty()) {
    if (!warnedKey_) engine::LogWarning("AudioVolumeManager on \"" + gameObject().Path() + "\": empty nameGroup; volume not kept");
    warnedKey_ = true;
  } else {
    engine().prefs().SetFloat(nameGroup, sent);
    if (mixer && !mixer->SetFloat(nameGroup, sent) && !warnedParameter_) {
      engine::LogWarning("AudioVolumeManager on \"" + gameObject().Path() + "\": the mixer exposes no \"" + nameGroup + "\"");
      warnedParameter_ = true;
    }
  }
  for (auto* button : buttons)
    if (button) button->ShowVolume(v);
}

void AudioVolumeManager::OnDestroy() {
  if (auto* s = followed_.get()) s->onValueChanged.Disconnect(connection_);
  followed_.reset();
}

}  // namespace sound
