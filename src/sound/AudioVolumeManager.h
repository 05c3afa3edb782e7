// One stored volume: the slider on this object, the prefs key and the mixer's exposed parameter,
// both named `nameGroup`. Values are decibels; at or below the slider's minimum the stored and
// sent value is −80 (silent).
//
//   Init()           reads the stored volume (missing: the slider's maximum), applies it, moves the
//                    slider to it and follows the slider from then on; runs at Awake and again from a
//                    SettingsInitManager (for a panel inactive at start); following is set up once
//   Apply(v)         stores and sends v (or −80), then tells `buttons` the volume v
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioMixer;
namespace ui {
class Slider;
}
}  // namespace engine

namespace sound {

class SettingsStateBut;

class AudioVolumeManager : public engine::Component {
 public:
  std::shared_ptr<engine::AudioMixer> mixer;
  std::string nameGroup;
  std::vector<SettingsStateBut*> buttons;

  void Init();
  void Apply(float v);
  engine::ui::Slider* slider() const;

  void Awake() override { Init(); }
  void OnDestroy() override;

 private:
  engine::Weak<engine::ui::Slider> followed_;
  engine::Event<float>::Connection connection_ = 0;
  bool warnedKey_ = false;
  bool warnedParameter_ = false;
};

}  // namespace sound
