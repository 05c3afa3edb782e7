// Applies the stored volumes at its start through the listed managers, so a settings panel that
// is inactive when the scene starts still sets the mixer.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace sound {

class AudioVolumeManager;

class SettingsInitManager : public engine::Component {
 public:
  std::vector<AudioVolumeManager*> audioVolumeManagers;

  void Start() override;
};

}  // namespace sound
