// CustomQualitySetup: picks the renderer's quality level and texture limit from the device's
// memory and the project's "quality_settings" presets, once per process, on the object
// "CustomQualitySetup" (a plug-in of the start-up loader).
//
//   customQualitySettings   the presets in use, sorted by ram (stably: file order breaks ties)
//   CustomMode              leave the texture limit alone
//   testInfo                "RAM: " + M + " Level " + i (empty until chosen); drawn at the top-left
//                           corner while showOverlay (development builds)
//   Choose(presets, M, customMode)
//                           the choice itself: the first preset whose ram exceeds M (the last one
//                           when none does), its level and limit clamped to the renderer's ranges
//                           with a warning each, then applied
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/QvConfigTypes.h"
#include "engine/core/Object.h"

namespace config {

class CustomQualitySetup : public engine::Component {
 public:
  struct CustomQualitySetting {
    std::int32_t ram = 0;
    std::int32_t qualityLevel = 0;
    std::int32_t overrideMasterTextureLevel = 0;
  };

  std::vector<CustomQualitySetting> customQualitySettings;
  bool CustomMode = false;
  std::string testInfo;

  static inline bool used = false;
  static inline std::atomic<bool> customCodeEnable{false};
  static inline bool ccCustomMode = false;
#ifdef NDEBUG
  static inline bool showOverlay = false;
#else
  static inline bool showOverlay = true;
#endif

  // The position found (before the clamp) and what was applied.
  struct Choice {
    std::size_t position = 0;
    int qualityLevel = 0;
    std::optional<int> masterTextureLimit;  // none in custom mode
  };
  static Choice Choose(std::vector<CustomQualitySetting>& presets, std::int64_t memoryMB, bool customMode);
  static void ResetProcessState();

  void Start() override;
  void OnGUI() override;

 private:
  void ApplyPresets();
  bool duplicate_ = false;
};

}  // namespace config
