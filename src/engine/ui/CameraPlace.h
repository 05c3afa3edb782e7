// World cameras that draw into a UI rectangle, so the world follows the layout on either canvas.
//
//   CanvasRectOf(object)           the canvas rectangle (pixels, y down) an object's RectTransform
//                                  covers; empty without one
//   SetViewportOnCanvas(camera, rect, canvasSize)   the camera's normalized viewport := `rect`
//                                  (canvas pixels); false, the camera untouched, when either is empty
//   FitOrthographicSize(block, view, margin)   the orthographic size that shows a block of `block`
//                                  world units whole in a view of `view` canvas pixels, with `margin`
//                                  (a share of the block) around it; 0 when either is empty
//
//   CameraPlace   on a UI object: while it is enabled, each of `cameras` draws into the object's
//                 canvas rectangle (each LateUpdate, from the layout last resolved); with `frame` set
//                 (a world size) its orthographic size := the smallest that shows the frame whole
//                 with `margin` around it, and with `center` set it looks from that world point. When
//                 the component is disabled (its object switched off, say by a LandscapeRect) each
//                 camera gets back the viewport, orthographic size and position it had when enabled.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace engine::ui {

Rect CanvasRectOf(const GameObject& object);
bool SetViewportOnCanvas(Camera& camera, const Rect& rect, Vec2 canvasSize);
float FitOrthographicSize(Vec2 block, Vec2 view, float margin);

class CameraPlace : public Component {
 public:
  std::vector<Camera*> cameras;
  std::optional<Vec2> frame;
  std::optional<Vec2> center;
  float margin = 0;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Kept {
    Weak<Camera> camera;
    Rect viewport;
    float orthographicSize;
    Vec3 position;
  };
  std::vector<Kept> kept_;
};

}  // namespace engine::ui
