/*
 * Applies the stored colour choice: recolours shared materials and button fills, marks cells by
 * material, and ties the settings toggle to the pref. Palette and marks read the pref in Start
 * while the toggle only writes it, so a change reaches them when they next start. Marks compare
 * material handles, not colours, so recolouring does not disturb them.
 */
#include "puzzle/ShadePalette.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace puzzle {

void ShadePalette::Apply() {
  if (engine().prefs().GetInt(kColorBlindPref) != 1) return;
  const engine::Color shades[] = {SafeShades::Top(), SafeShades::Left(), SafeShades::Right()};
  const engine::MaterialRef materials[] = {top, left, right};
  for (int k = 0; k < 3; ++k) {
    // Writes through the shared handle, so everything drawn with this material changes; an unset
    // material skips only its own recolouring.
    if (materials[k]) materials[k]->color = shades[k];
    if (std::size_t(k) < fills.size() && fills[std::size_t(k)]) fills[std::size_t(k)]->color = shades[k];
  }
  for (engine::GameObject* pattern : patterns)
    if (pattern) pattern->SetActive(true);
  engine::LogInfo("shades: the colour-blind-safe palette");
}

void ShadePattern::Start() { on_ = engine().prefs().GetInt(kColorBlindPref) == 1; }

// Descends until a child owns at least one mark, and does not search below that child.
void ShadePattern::Mark(engine::GameObject& object) {
  for (engine::GameObject* child : object.children()) {
    engine::GameObject* marks[] = {child->FindChild("MarkLeft"), child->FindChild("MarkRight")};
    const auto* renderer = child->GetComponent<engine::MeshRenderer>();
    if (!marks[0] && !marks[1]) {
      Mark(*child);
      continue;
    }
    const engine::MaterialRef shades[] = {left, right};
    for (int k = 0; k < 2; ++k) {
      // A cell showing neither shade, or lacking a renderer, hides both marks.
      const bool show = renderer && shades[k] && renderer->material == shades[k];
      if (marks[k] && marks[k]->activeSelf() != show) marks[k]->SetActive(show);
    }
  }
}

void ShadePattern::LateUpdate() {
  if (!on_) return;
  for (engine::GameObject* root : roots)
    if (root) Mark(*root);
}

void ColorBlindOption::Start() {
  if (!toggle) toggle = gameObject().GetComponent<engine::ui::Toggle>();
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(engine().prefs().GetInt(kColorBlindPref) == 1);
  toggle->onValueChanged.Connect([this](bool on) { engine().prefs().SetInt(kColorBlindPref, on ? 1 : 0); });
}

}  // namespace puzzle
