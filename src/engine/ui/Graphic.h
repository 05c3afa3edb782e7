// What the canvas draws and the raycaster hits: the base of Image and Text.
//
//   color            base colour; the drawn colour is color × tint × the CanvasGroup alphas
//   raycastTarget    whether pointer rays stop here (a fully transparent image still stops them)
//   SetTint(c)       a multiplier owned by the control that drives this graphic (Button states)
//   LocalRect()      the resolved RectTransform rectangle, or an empty one without a rectangle
//   DrawColor(a)     color × tint with the alpha multiplied by a
//   Draw(ctx, a)     draws in local UI space: the context's transform is already local → canvas
//   HitLocal(p)      whether a local UI-space point lies on the graphic
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class DrawContext;
}

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  Color DrawColor(float alpha) const {
    Color c = color * tint_;
    c.a *= alpha;
    return c;
  }
  Rect LocalRect() const;

  virtual void Draw(DrawContext& context, float alpha) = 0;
  virtual bool HitLocal(Vec2 localPoint) const { return LocalRect().Contains(localPoint); }

 private:
  Color tint_ = Color::White();
};

}  // namespace engine::ui
