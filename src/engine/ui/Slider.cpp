/*
 * Turns pointer positions into a value, and the value into anchors. A press or drag becomes a
 * track fraction, gains the grab offset, is scaled to the bounds, then clamped and rounded before
 * the visuals move. The press sets the offset that later drags reuse. The drag handlers replace
 * the base ones, so a slider's drags are not forwarded to a parent.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

// The bounds may be given in descending order: with minValue 10 and maxValue 0, an input of 12
// becomes 10.
float Slider::Clean(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

// Descending bounds work too: from 10 to 0, a value of 8 gives 0.2.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = value;
  SetValueWithoutNotify(v);
  // Compares after rounding, so with wholeNumbers a move from 3 to 3.4 raises nothing.
  if (value != before) onValueChanged.Raise(value);
}

void Slider::Start() { SetValueWithoutNotify(value); }

void Slider::LateUpdate() {
  UpdateVisuals();  // value may have been written as a field
  ApplyTint();
}

// Visuals are driven through anchors, so the layout pass that follows places them.
void Slider::UpdateVisuals() {
  // t is measured from the left or bottom. For RightToLeft over 0..1, value 0.3 gives t = 0.7: the
  // fill spans 0.7 to 1 and the handle sits at 0.7.
  const float t = Reversed(direction) ? 1 - normalizedValue() : normalizedValue();
  const bool vertical = Vertical(direction);
  if (fillRect)
    if (RectTransform* rt = fillRect->rect()) {
      const float lo = Reversed(direction) ? t : 0, hi = Reversed(direction) ? 1 : t;
      rt->anchorMin = vertical ? Vec2{0, lo} : Vec2{lo, 0};
      rt->anchorMax = vertical ? Vec2{1, hi} : Vec2{hi, 1};
    }
  if (handleRect)
    if (RectTransform* rt = handleRect->rect()) {
      rt->anchorMin = vertical ? Vec2{0, t} : Vec2{t, 0};
      rt->anchorMax = vertical ? Vec2{1, t} : Vec2{t, 1};
    }
}

// Not clamped: points off the track give results below 0 or above 1, and SetFromPointer clamps
// after adding the offset.
float Slider::FractionAt(Vec2 canvasPoint) const {
  const RectTransform* rt = gameObject().rect();
  if (!rt) return 0;
  const Vec2 p = CanvasToLocal(gameObject(), canvasPoint);
  const Rect r = rt->rect;
  const float f = Vertical(direction) ? (r.h > 0 ? (p.y - r.y) / r.h : 0) : (r.w > 0 ? (p.x - r.x) / r.w : 0);
  return Reversed(direction) ? 1 - f : f;
}

void Slider::SetFromPointer(Vec2 canvasPoint, bool notify) {
  const float f = Clamp01(FractionAt(canvasPoint) + grabOffset_);
  const float v = minValue + f * (maxValue - minValue);
  if (notify) SetValue(v);
  else SetValueWithoutNotify(v);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  grabOffset_ = 0;
  if (handleRect && handleRect->rect()) {
    const Vec2 local = CanvasToLocal(*handleRect, data.canvasPosition);
    if (handleRect->rect()->rect.Contains(local)) {
      // With the value at 0.5 and a press at 0.53 the offset is -0.03, so dragging to 0.63 gives
      // 0.6.
      grabOffset_ = normalizedValue() - FractionAt(data.canvasPosition);
      return;  // grabbing the handle does not move it
    }
  }
  SetFromPointer(data.canvasPosition);
}

void Slider::OnBeginDrag(const PointerEventData& data) { OnDrag(data); }

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.canvasPosition);
}

}  // namespace engine::ui
