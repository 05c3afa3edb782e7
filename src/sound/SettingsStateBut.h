// A mute button of a volume slider: shows `activeImage` while the slider is above its minimum and
// `deactiveImage` at or below it.
//
//   ShowVolume(v)   shows the picture for volume v (also on every change of `slider`)
//   Press()         at or below the minimum: moves the slider to the middle of its range;
//                   otherwise to its minimum. The slider's change event applies the volume.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Slider;
}

namespace sound {

class SettingsStateBut : public engine::Component {
 public:
  engine::ui::Slider* slider = nullptr;
  engine::GameObject* activeImage = nullptr;
  engine::GameObject* deactiveImage = nullptr;

  void ShowVolume(float v);
  void Press();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(bool on);

  engine::Weak<engine::ui::Slider> followed_;
  engine::Event<float>::Connection connection_ = 0;
};

}  // namespace sound
