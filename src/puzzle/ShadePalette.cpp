#include "puzzle/ShadePalette.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace puzzle {

void ShadePalette::Apply() {
  if (engine().prefs().GetInt(kColorBlindPref) != 1) return;
  const engine::Color shades[] = {SafeShades::Top(), SafeShades::Left(), SafeShades::Right()};
  const engine::MaterialRef materials[] = {top, left, right};
  for (int k = 0; k < 3; ++k) {
    if (materials[k]) materials[k]->color = shades[k];
    if (std::size_t(k) < fills.size() && fills[std::size_t(k)]) fills[std::size_t(k)]->color = shades[k];
  }
  engine::LogInfo("shades: the colour-blind-safe palette");
}

void ColorBlindOption::Start() {
  if (!toggle) toggle = gameObject().GetComponent<engine::ui::Toggle>();
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(engine().prefs().GetInt(kColorBlindPref) == 1);
  toggle->onValueChanged.Connect([this](bool on) { engine().prefs().SetInt(kColorBlindPref, on ? 1 : 0); });
}

}  // namespace puzzle
