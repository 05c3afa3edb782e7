/*
 * Keeps two images in step with a slider and lets a press toggle that slider between its minimum
 * and its middle.
 */
#include "sound/SettingsStateBut.h"

#include "engine/ui/Slider.h"

namespace sound {

void SettingsStateBut::Awake() {
  if (!slider) return;
  connection_ = slider->onValueChanged.Connect([this](float v) { ShowVolume(v); });
  followed_ = slider;
  ShowVolume(slider->value);
}

void SettingsStateBut::OnDestroy() {
  // The weak reference covers a slider destroyed before this button.
  if (auto* s = followed_.get()) s->onValueChanged.Disconnect(connection_);
  followed_.reset();
}

void SettingsStateBut::Show(bool on) {
  if (activeImage) activeImage->SetActive(on);
  if (deactiveImage) deactiveImage->SetActive(!on);
}

void SettingsStateBut::ShowVolume(float v) {
  if (slider) Show(v > slider->minValue);
}

void SettingsStateBut::Press() {
  if (!slider) return;
  const bool muted = slider->value <= slider->minValue;
  // With a range of −40 to 0 a muted slider goes to −20 and any other to −40; the level before
  // muting is not kept.
  slider->SetValue(muted ? (slider->minValue + slider->maxValue) / 2 : slider->minValue);
  Show(muted);
}

}  // namespace sound
