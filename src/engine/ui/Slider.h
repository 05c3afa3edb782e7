// A value between two bounds, set by dragging its handle or pressing its track.
//
//   minValue, maxValue, value, wholeNumbers (values are rounded to integers)
//   direction         LeftToRight, RightToLeft, BottomToTop, TopToBottom: where minValue is
//   fillRect          an object stretched from the track's start to the value (a bar), optional
//   handleRect        an object placed at the value across the track, optional
//   onValueChanged(float)   raised whenever the value changes, by the pointer or by SetValue
//   SetValue(v)               clamps (and rounds), moves the visuals, notifies when it changed
//   SetValueWithoutNotify(v)  the same, silently
//   normalizedValue()         (value - min) / (max - min), 0 when the range is empty
// The track is the slider's own rectangle: a press anywhere on it jumps the value there; a press on
// the handle keeps the handle's offset from the pointer while dragging.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  GameObject* fillRect = nullptr;
  GameObject* handleRect = nullptr;
  Event<float> onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void Start() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData&) override {}

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  // The track fraction under a canvas point, before the grab offset.
  float FractionAt(Vec2 canvasPoint) const;
  void SetFromPointer(Vec2 canvasPoint, bool notify = true);

  float grabOffset_ = 0;  // fraction between the handle's centre and the press
};

}  // namespace engine::ui
