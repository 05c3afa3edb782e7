/*
 * Runs Init on each listed manager, in list order, skipping null entries.
 */
#include "sound/SettingsInitManager.h"

#include "sound/AudioVolumeManager.h"

namespace sound {

void SettingsInitManager::Start() {
  for (auto* manager : audioVolumeManagers)
    if (manager) manager->Init();
}

}  // namespace sound
