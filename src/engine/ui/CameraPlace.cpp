/*
 * Keeps world cameras aligned with a UI rectangle. OnEnable records each camera's settings,
 * LateUpdate turns the object's canvas rectangle into a viewport and optional framing, and
 * OnDisable puts the recorded settings back. kept_ links the three: a camera added to the list
 * while enabled is not placed until the next OnEnable.
 */
#include "engine/ui/CameraPlace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Rect CanvasRectOf(const GameObject& object) {
  const RectTransform* r = object.rect();
  if (!r) return {};
  const Affine2 m = LocalToCanvas(object);
  const Vec2 a = m.Apply({r->rect.x, r->rect.y}), b = m.Apply({r->rect.x + r->rect.w, r->rect.y + r->rect.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool SetViewportOnCanvas(Camera& camera, const Rect& view, Vec2 canvas) {
  if (view.w <= 0 || view.h <= 0 || canvas.x <= 0 || canvas.y <= 0) return false;
  // The viewport counts y from the bottom: on a 1080 x 1920 canvas a view at y 480, 960 high, gets
  // y = 1 - 1440 / 1920 = 0.25 and height 0.5.
  camera.viewport = {view.x / canvas.x, 1 - (view.y + view.h) / canvas.y, view.w / canvas.x, view.h / canvas.y};
  return true;
}

float FitOrthographicSize(Vec2 block, Vec2 view, float margin) {
  if (block.x <= 0 || block.y <= 0 || view.x <= 0 || view.y <= 0) return 0;
  // The margin is added on both sides. A 10 x 8 block in a 500 x 1000 view with margin 0.1 needs
  // max(8, 20) * 1.2 / 2 = 12.
  const float grow = 1 + 2 * margin;
  // Half the visible height: enough for the block's height, and for its width at the view's aspect.
  return std::max(block.y, block.x * view.y / view.x) * grow / 2;
}

void CameraPlace::OnEnable() {
  kept_.clear();
  for (Camera* c : cameras)
    if (c) kept_.push_back({c, c->viewport, c->orthographicSize, c->gameObject().transform.localPosition});
}

void CameraPlace::LateUpdate() {
  const Rect view = CanvasRectOf(gameObject());
  const Vec2 canvas = CanvasSize(engine());
  for (const Kept& k : kept_) {
    Camera* camera = k.camera.get();
    if (!camera || !SetViewportOnCanvas(*camera, view, canvas)) continue;
    Camera& c = *camera;
    if (frame)
      if (const float size = FitOrthographicSize(*frame, {view.w, view.h}, margin); size > 0) c.orthographicSize = size;
    if (center) c.gameObject().transform.localPosition.x = center->x, c.gameObject().transform.localPosition.y = center->y;
  }
}

void CameraPlace::OnDisable() {
  for (const Kept& k : kept_) {
    Camera* c = k.camera.get();
    // A camera destroyed since OnEnable is skipped.
    if (!c) continue;
    c->viewport = k.viewport;
    c->orthographicSize = k.orthographicSize;
    c->gameObject().transform.localPosition = k.position;
  }
  kept_.clear();
}

}  // namespace engine::ui
