/*
 * Rescales one object uniformly each frame, and does nothing while either object or its rectangle
 * is missing.
 */
#include "puzzle/PreviewGridSize.h"

#include <cmath>

namespace puzzle {

void PreviewGridSize::Update() {
  const engine::RectTransform* preview = previewGrid ? previewGrid->rect() : nullptr;
  const engine::RectTransform* measured = grid ? grid->rect() : nullptr;
  if (!preview || !measured) return;
  const float pw = preview->rect.w, ph = preview->rect.h, gw = measured->rect.w, gh = measured->rect.h;
  // A 300x200 preview over a 100x100 grid leaves 200 and 100, so height decides: 200 / 100 = 2.
  factor = pw - gw < ph - gh ? pw / gw : ph / gh;
  if (!std::isfinite(factor)) return;
  previewGrid->transform.localScale = {factor, factor, factor};
}

}  // namespace puzzle
