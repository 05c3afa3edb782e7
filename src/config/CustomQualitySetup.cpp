/*
 * Chooses and applies a quality preset once the configuration has been parsed. Start lets the
 * first instance claim the process-wide `used` flag, survive scene loads and register a callback;
 * that callback runs ApplyPresets, which copies the parsed presets, has Choose apply one and
 * writes testInfo. OnGUI draws that text once it exists.
 */
#include "config/CustomQualitySetup.h"

#include <algorithm>

#include "config/QvParseJsonConfig.h"
#include "engine/core/Engine.h"
#include "engine/render/Quality.h"
#include "engine/render/Screen.h"
#include "engine/ui/Gui.h"
#include "logging/QvLogger.h"

namespace config {

namespace {

const logging::QvLogger& Logger() {
  static const logging::QvLogger logger = logging::QvLogger::GetInstance("CustomQualitySetup: ");
  return logger;
}

}  // namespace

// Clears the `used` claim, so the next instance to start becomes the active one again. The overlay
// switch is left as it is.
void CustomQualitySetup::ResetProcessState() {
  used = false;
  customCodeEnable = false;
  ccCustomMode = false;
}

// Sorts the caller's vector in place, so the component's own list stays sorted afterwards.
CustomQualitySetup::Choice CustomQualitySetup::Choose(std::vector<CustomQualitySetting>& presets, std::int64_t memoryMB,
                                                      bool customMode) {
  // Stable: presets with equal ram keep the file's order.
  std::stable_sort(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.ram < b.ram; });
  Choice choice;
  // The comparison is strict. With ram 1024, 2048 and 4096, a memory of 2048 skips its equal and
  // finds position 2; a memory of 8192 finds none and gives position 3, which is clamped to index
  // 2 below.
  const auto found = std::find_if(presets.begin(), presets.end(), [memoryMB](const auto& p) { return p.ram > memoryMB; });
  choice.position = static_cast<std::size_t>(found - presets.begin());
  // Nothing is applied for an empty list; going on would also make size() - 1 wrap around.
  if (presets.empty()) return choice;
  const CustomQualitySetting& preset = presets[std::min(choice.position, presets.size() - 1)];

  // The setter returns the level really in force, so a difference from the preset shows that it
  // was out of range.
  choice.qualityLevel = engine::QualitySettings::SetQualityLevel(preset.qualityLevel, true);
  if (choice.qualityLevel != preset.qualityLevel)
    Logger().LogWarning("quality_level " + std::to_string(preset.qualityLevel) + " is outside the renderer's levels 0.." +
                        std::to_string(engine::QualitySettings::names().size() - 1) + "; using " +
                        std::to_string(choice.qualityLevel));
  if (!customMode) {
    choice.masterTextureLimit = engine::QualitySettings::SetMasterTextureLimit(preset.overrideMasterTextureLevel);
    if (*choice.masterTextureLimit != preset.overrideMasterTextureLevel)
      Logger().LogWarning("master_texture_limit " + std::to_string(preset.overrideMasterTextureLevel) +
                          " is outside 0.." + std::to_string(engine::QualitySettings::kMaxTextureLimit) + "; using " +
                          std::to_string(*choice.masterTextureLimit));
  }
  return choice;
}

void CustomQualitySetup::Start() {
  // The override from code must be in place before the callback is registered, because
  // ApplyPresets reads CustomMode.
  if (customCodeEnable) CustomMode = ccCustomMode;
  if (used) {
    // Keeps this instance from drawing should OnGUI still run before it is destroyed.
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  used = true;
  engine().DontDestroyOnLoad(&gameObject());
  QvConfigsParser::QvParseJsonConfig::Ensure(engine());
  // A weak handle, as the component may be gone by the time parsing ends.
  QvConfigsParser::QvParseJsonConfig::isParseEnd([self = engine::Weak<CustomQualitySetup>(this)] {
    if (CustomQualitySetup* setup = self.get()) setup->ApplyPresets();
  });
}

void CustomQualitySetup::ApplyPresets() {
  const auto info = QvConfigsParser::QvProjectInfo::From(QvConfigsParser::QvProjectInfoInside::Instance());
  // testInfo stays empty here, so the overlay draws nothing.
  if (info.customQualitySettings.empty()) return;
  for (const auto& p : info.customQualitySettings)
    customQualitySettings.push_back({p.ram, p.qualityLevel, p.masterTextureLimit});
  const std::int64_t memory = engine::DeviceMemoryMB();
  const Choice choice = Choose(customQualitySettings, memory, CustomMode);
  // The number shown is the position before the clamp, not the quality level.
  testInfo = "RAM: " + std::to_string(memory) + " Level " + std::to_string(choice.position);
}

void CustomQualitySetup::OnGUI() {
  if (duplicate_ || !showOverlay || testInfo.empty() || !engine::Gui::Active()) return;
  const engine::Vec2 screen = engine::Gui::Size();
  const int smaller = static_cast<int>(std::min(screen.x, screen.y));
  // Integer division gives whole pixels: a 1920 by 1080 screen gets a box of 960 by 72 with text
  // size 43.
  const engine::Rect box{0, 0, screen.x / 2, float(smaller / 15)};
  // Read-only text: the controls it lies over stay pressable.
  engine::Gui::Box(box, engine::Color::FromBytes(0x20, 0x24, 0x2C, 0xC0), /*takesPointer=*/false);
  engine::Gui::Label({box.x + 8, box.y, box.w - 16, box.h}, testInfo, float(smaller / 25));
}

}  // namespace config
