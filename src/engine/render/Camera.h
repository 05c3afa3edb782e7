// Orthographic cameras: what part of the world is drawn where, and what lies under a point.
//
//   orthographicSize      half the visible height in world units
//   cullingMask           bit k set: objects of layer k are drawn
//   depth                 lower depth draws first (and is hit last)
//   viewport              normalized canvas rectangle, y up ({0, 0, 1, 1}: the whole canvas)
//   clear                 None, or SolidColor (fills the viewport with `background` first)
//   SetEnabled(false)     the camera draws nothing and hits nothing
//
//   ViewportOnCanvas()         the viewport in canvas pixels (y down)
//   WorldToCanvas / CanvasToWorld      world (y up) <-> canvas pixels (y down)
//   WorldToScreen / ScreenToWorld      the same with screen pixels (through the Renderer's mapping)
//   Raycast(screenPoint)       the topmost object drawn by this camera whose triangles contain the
//                              point (exactly, MeshRenderer::Contains), or nullptr
//   Camera::All(engine)        the live enabled cameras, in drawing order (depth, then creation)
//
// The camera looks from its object's world position; its rotation is ignored.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace engine {

class Camera : public Component {
 public:
  enum class ClearMode { None, SolidColor };

  float orthographicSize = 5;
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0;
  Rect viewport{0, 0, 1, 1};
  ClearMode clear = ClearMode::None;
  Color background = Color::FromBytes(0, 0, 0);

  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  Rect ViewportOnCanvas(Vec2 canvasSize) const;
  Rect ViewportOnCanvas() const { return ViewportOnCanvas(CanvasSize()); }
  // World to canvas pixels, for drawing an object: canvas = WorldToCanvasMatrix() * world.
  Affine2 WorldToCanvasMatrix(Vec2 canvasSize) const;
  Affine2 WorldToCanvasMatrix() const { return WorldToCanvasMatrix(CanvasSize()); }

  Vec2 WorldToCanvas(Vec2 world) const { return WorldToCanvasMatrix().Apply(world); }
  Vec2 CanvasToWorld(Vec2 canvas) const { return WorldToCanvasMatrix().Inverse().Apply(canvas); }
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;

  GameObject* Raycast(Vec2 screenPoint) const;
  GameObject* RaycastCanvas(Vec2 canvasPoint) const;

  // What this camera draws, in drawing order (sortingOrder, then creation).
  std::vector<MeshRenderer*> VisibleRenderers() const;
  void VisibleRenderers(std::vector<MeshRenderer*>& out) const;  // the same into `out`, allocating only to grow it

  static std::vector<Camera*> All(const Engine& engine);
  static void All(const Engine& engine, std::vector<Camera*>& out);

 private:
  Vec2 CanvasSize() const;
  ScreenMapping Mapping() const;
};

}  // namespace engine
