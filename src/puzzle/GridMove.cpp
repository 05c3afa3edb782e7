#include "puzzle/GridMove.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace puzzle {

engine::Vec2 GridMove::Offset() const {
  if (!grid) return {};
  if (const auto* rt = grid->rect()) return rt->anchoredPosition;
  return grid->transform.localPosition.xy();
}

void GridMove::SetOffset(engine::Vec2 offset) {
  if (!grid) return;
  if (auto* rt = grid->rect()) rt->anchoredPosition = offset;
  // The layout pass writes the rectangle's position later in the frame; writing it now as well
  // keeps hit tests of this frame in step with what the next frame draws.
  grid->transform.localPosition.x = offset.x;
  grid->transform.localPosition.y = offset.y;
}

engine::Vec2 GridMove::ToParentSpace(engine::Vec2 screenDelta) const {
  if (!cam) return screenDelta;
  const engine::Vec2 world = cam->ScreenToWorld(screenDelta) - cam->ScreenToWorld({0, 0});
  const engine::GameObject* parent = grid ? grid->parent() : nullptr;
  return parent ? parent->WorldMatrix().Inverse().ApplyVector(world) : world;
}

void GridMove::SetDelta(engine::Vec2 delta) {
  if (!grid) return;
  position = Offset() + ToParentSpace(delta);
  SetOffset(position);
}

void GridMove::Update() {
  if (!grid) return;
  if (const auto* input = engine::Input::Of(engine()); input && input->touchCount() > 0) return;
  engine::Rect r{};
  if (const auto* rt = grid->rect()) {
    // Before the first layout pass the rectangle is empty, and its limits would throw the grid aside.
    if (rt->rect.w == 0 && rt->rect.h == 0 && (rt->sizeDelta.x != 0 || rt->sizeDelta.y != 0)) return;
    r = rt->rect;
  }
  const float sx = grid->transform.localScale.x, sy = grid->transform.localScale.y;
  const float rectXMin = r.x, rectXMax = r.x + r.w, rectYMin = r.y, rectYMax = r.y + r.h;
  if (position.x > rectXMax * sx - xMax) position.x = rectXMax * sx - xMax;
  if (position.x < rectXMin * sx - xMin) position.x = rectXMin * sx - xMin;
  if (position.y > rectYMax * sy - yMax) position.y = rectYMax * sy - yMax;
  if (position.y < rectYMin * sy - yMin) position.y = rectYMin * sy - yMin;
  const engine::Vec2 offset = Offset();
  const float t = std::min(1.f, engine().time().deltaTime * speed);
  SetOffset(offset + (position - offset) * t);
}

}  // namespace puzzle
