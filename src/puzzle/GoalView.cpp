#include "puzzle/GoalView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/CameraPlace.h"
#include "engine/ui/Layout.h"

namespace puzzle {

namespace {

// The block a GridLayout of triangles fills: columns by rows of its cells; every triangle reaches
// half a cell above and below its row, so the block is one cell higher than its rows.
engine::Vec2 BlockOf(engine::GameObject& cells) {
  const auto* layout = cells.GetComponent<engine::ui::GridLayout>();
  if (!layout || layout->columns <= 0) return {};
  int count = 0;
  for (const engine::GameObject* child : cells.children()) count += child->activeSelf();
  if (count == 0) return {};
  const int rows = (count + layout->columns - 1) / layout->columns;
  return {float(layout->columns) * layout->cellSize.x, float(rows + 1) * layout->cellSize.y};
}

engine::Rect Lerp(const engine::Rect& a, const engine::Rect& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t};
}

}  // namespace

void GoalView::Start() {
  progress_ = enlarged ? 1.f : 0.f;
  Set(enlarged);
}

void GoalView::Set(bool on) {
  enlarged = on;
  if (enlargedLayer) enlargedLayer->SetActive(on);
  for (engine::GameObject* o : hidden)
    if (o) o->SetActive(!on);
}

void GoalView::LateUpdate() {
  const float step = duration > 0 ? engine().time().unscaledDeltaTime / duration : 1.f;
  progress_ = std::clamp(progress_ + (enlarged ? step : -step), 0.f, 1.f);
  if (!camera || !place) return;
  engine::Rect view = engine::ui::CanvasRectOf(*place);
  if (enlargedPlace && progress_ > 0) {
    const float t = 1 - (1 - progress_) * (1 - progress_);  // eases out
    view = Lerp(view, engine::ui::CanvasRectOf(*enlargedPlace), t);
  }
  if (!engine::ui::SetViewportOnCanvas(*camera, view, engine::CanvasSize(engine()))) return;
  if (cells)
    if (const float size = engine::ui::FitOrthographicSize(BlockOf(*cells), {view.w, view.h}, margin); size > 0)
      camera->orthographicSize = size;
}

}  // namespace puzzle
