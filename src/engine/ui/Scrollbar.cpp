#include "engine/ui/Scrollbar.h"

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Scrollbar::SetView(float value, float size) {
  value_ = Clamp01(value);
  size_ = Clamp01(size);
  RectTransform* rt = handle ? handle->rect() : nullptr;
  if (!rt) return;
  // UI space is y up: the value runs down the bar.
  const float top = 1 - value_ * (1 - size_);
  rt->anchorMin.y = top - size_;
  rt->anchorMax.y = top;
  rt->anchoredPosition.y = 0;
}

// The handle travels the sliding area less its own length while the value goes from 0 to 1.
void Scrollbar::OnDrag(const PointerEventData& data) {
  GameObject* area = handle ? handle->parent() : nullptr;
  const RectTransform* rt = area ? area->rect() : nullptr;
  if (!rt || size_ >= 1) return;
  const float travel = rt->rect.h * (1 - size_);
  if (travel <= 0) return;
  const float dy = LocalToCanvas(*area).Inverse().ApplyVector(data.canvasDelta).y;
  const float next = Clamp01(value_ - dy / travel);
  if (next == value_) return;
  SetView(next, size_);
  onValueChanged.Raise(value_);
}

}  // namespace engine::ui
