#include "puzzle/GoalView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace puzzle {

engine::Rect CanvasRectOf(const engine::GameObject& object) {
  const engine::RectTransform* r = object.rect();
  if (!r) return {};
  const engine::Affine2 m = engine::ui::LocalToCanvas(object);
  const engine::Vec2 a = m.Apply({r->rect.x, r->rect.y}), b = m.Apply({r->rect.x + r->rect.w, r->rect.y + r->rect.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float FitOrthographicSize(engine::Vec2 block, engine::Vec2 view, float margin) {
  if (block.x <= 0 || block.y <= 0 || view.x <= 0 || view.y <= 0) return 0;
  const float grow = 1 + 2 * margin;
  // Half the visible height: enough for the block's height, and for its width at the view's aspect.
  return std::max(block.y, block.x * view.y / view.x) * grow / 2;
}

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
  engine::Rect view = CanvasRectOf(*place);
  if (enlargedPlace && progress_ > 0) {
    const float t = 1 - (1 - progress_) * (1 - progress_);  // eases out
    view = Lerp(view, CanvasRectOf(*enlargedPlace), t);
  }
  const auto* renderer = engine().GetSystem<engine::Renderer>();
  const engine::Vec2 canvas = renderer ? renderer->screen().canvasSize : engine::kReferenceCanvas;
  if (view.w <= 0 || view.h <= 0 || canvas.x <= 0 || canvas.y <= 0) return;
  camera->viewport = {view.x / canvas.x, 1 - (view.y + view.h) / canvas.y, view.w / canvas.x, view.h / canvas.y};
  if (cells)
    if (const float size = FitOrthographicSize(BlockOf(*cells), {view.w, view.h}, margin); size > 0) camera->orthographicSize = size;
}

}  // namespace puzzle
