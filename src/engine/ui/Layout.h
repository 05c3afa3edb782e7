// The layout pass and the components that drive it.
//
// The pass walks a tree top-down. For each object with a RectTransform it resolves `rect` (in the
// object's own UI space, pivot at the origin) and writes the pivot's position into
// transform.localPosition (x, y); the transform's rotation and scale then apply through the object's
// matrix as usual. A root Canvas takes the whole canvas. An object whose parent has no rectangle
// resolves against an empty parent rectangle at the parent's origin (its rect is its sizeDelta and
// its position its anchoredPosition), which is how rectangles in the world (a grid of cells) work.
// An object's enabled LandscapeRect (LandscapeRect.h) is followed first, so on a landscape canvas
// its landscape values are the ones resolved.
//
//   ResolveLayout(object)   runs the pass on the object's subtree, from its parent's current rectangle
//   LayoutAll(engine)       runs the pass on every root (the UiSystem does this after LateUpdate)
//   PreferredSize(object)   what a ContentSizeFitter would ask of it: a layout group's content,
//                           a Text's measured size, else its current rectangle
//
// Layout groups place their active children in sibling (creation) order, before those children
// are resolved. A child with a RectTransform gets anchors and pivot-adjusted anchoredPosition at
// the top-left of the parent and its cell's size; a child without one gets its cell's centre as
// transform.localPosition. Inactive children take no cell.
//
//   GridLayout         fixed `columns`, `cellSize`, `spacing` (x, y), `padding`; row by row from the
//                      top-left; the block of cells is placed in the padded rectangle by `childAlignment`
//   VerticalLayout     children top to bottom with `spacing` and `padding`; each keeps its preferred
//                      height; width is the padded width when `childControlWidth`, else its own;
//                      `childAlignment` places the column and each child across it
//   ContentSizeFitter  sets the object's size on the axes whose fit is PreferredSize, from
//                      PreferredSize(object)
//
// Unchanged frames skip the pass. With a UiSystem in the engine, the pass keeps a LayoutCache of
// what it read and wrote: the tree's hierarchyVersion (objects, parents, order, activation,
// components and their enabled flags), the canvas in force (CanvasSize, which LandscapeRects
// follow), every RectTransform (inputs and resolved rect), the positions it set, each layout
// group's and fitter's settings and each text it measured. LayoutAll and ResolveLayout then run
// the pass (over every root) only when one of them differs, so code that moves or resizes a
// rectangle, switches the canvas or changes a label just writes the fields, as before: nothing
// needs marking. A component the pass calls into (as it does LandscapeRect::Follow) may read only
// those; for an input the pass cannot see, LayoutCache::Invalidate() forces the next pass.
// Without a UiSystem the pass always runs (ResolveLayout on the object's subtree only).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RegistryValues.h"

namespace engine {
class Engine;
}

namespace engine::ui {

// Space kept free inside a rectangle's edges. In scene files: [left, right, top, bottom] or one number.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  // Places the active children of this object inside `rect` (this object's resolved rectangle).
  virtual void Arrange(const Rect& rect) = 0;
  // The size the children need, padding included.
  virtual Vec2 ContentSize() = 0;
  // Every setting Arrange and ContentSize read, as numbers (at most kMaxInputs); returns the count.
  static constexpr int kMaxInputs = 16;
  virtual int LayoutInputs(float* out) const = 0;

 protected:
  int BaseInputs(float* out) const;  // padding and childAlignment
};

class GridLayout : public LayoutGroup {
 public:
  int columns = 1;
  Vec2 cellSize{100, 100};
  Vec2 spacing{};

  void Arrange(const Rect& rect) override;
  Vec2 ContentSize() override;
  int LayoutInputs(float* out) const override;
};

class VerticalLayout : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;

  void Arrange(const Rect& rect) override;
  Vec2 ContentSize() override;
  int LayoutInputs(float* out) const override;
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// What the last pass read and wrote (see "Unchanged frames" above); the UiSystem owns one.
class LayoutCache {
 public:
  void Invalidate() { valid_ = false; }
  int passes() const { return passes_; }  // runs of the pass so far

  enum class Kind : uint8_t { Rect, Position, Canvas, Group, Fitter, Text };
  struct Watch {
    Kind kind;
    const void* target;
  };

 private:
  friend struct LayoutCacheAccess;
  bool valid_ = false;
  uint64_t version_ = 0;
  Vec2 canvas_{};
  int passes_ = 0;
  std::vector<Watch> watched_;
  std::vector<uint32_t> values_;  // float bits: a NaN left in place counts as unchanged
  std::vector<uint32_t> previous_;
  std::vector<std::string> strings_;
};

void ResolveLayout(GameObject& object);
void LayoutAll(Engine& engine);
Vec2 PreferredSize(GameObject& object);

}  // namespace engine::ui

namespace engine {
template <>
struct ValueTraits<ui::RectOffset> : NoRemap {
  static std::string Name() { return "[left, right, top, bottom] or a number"; }
  static bool Read(const JsonValue& v, ReadContext&, ui::RectOffset& out, ReadError& e) {
    if (v.IsNumber()) {
      const float f = static_cast<float>(v.GetDouble());
      out = {f, f, f, f};
      return true;
    }
    float f[4];
    if (!detail::ReadVec(v, f, 4, 4)) return e = detail::Expected(Name(), v), false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Write(const ui::RectOffset& p, JsonWriter& w) {
    w.StartArray();
    for (float f : {p.left, p.right, p.top, p.bottom}) detail::WriteFloat(w, f);
    w.EndArray();
  }
};
}  // namespace engine
