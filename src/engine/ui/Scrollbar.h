// A vertical scroll bar: its handle shows which part of a scroll view's content is in sight and
// where, and dragging the handle scrolls the content.
//
//   handle              the moved object (a child of the bar's sliding area, with a RectTransform);
//                       the bar sets its vertical anchors, the rest stays as it was built
//   value()             where the shown part lies: 0 at the content's top, 1 at its bottom
//   size()              the shown part of the content (0..1; 1 when all of it fits)
//   SetView(value, size)    places the handle (the ScrollRect it belongs to does this every frame)
//   onValueChanged(float)   raised while the handle is dragged, with the new value
//
// The bar takes the drags of whatever is hit inside it (the handle's image, when it is a raycast target).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"

namespace engine::ui {

class Scrollbar : public Component, public IPointerHandler {
 public:
  GameObject* handle = nullptr;
  Event<float> onValueChanged;

  float value() const { return value_; }
  float size() const { return size_; }
  void SetView(float value, float size);

  void OnDrag(const PointerEventData& data) override;

 private:
  float value_ = 0;
  float size_ = 1;
};

}  // namespace engine::ui
