// GridMove: shifts the grid rectangle by the smoothed two-finger move and keeps it within limits.
//
//   SetDelta(delta)  position := the grid's offset in its parent + delta; the offset := position
//                    (connected to TouchState.moveEvent)
//   Update()         while no finger is down: clamps position to the rectangle's edges (scaled)
//                    less the margins xMin, xMax, yMin, yMax, then glides the offset towards it by
//                    min(1, frame duration * speed) of the remaining distance
//
// The offset is the RectTransform's anchoredPosition (the local position without a rectangle).
// Deltas arrive in screen pixels (y down); with `cam` set, the camera that draws the grid, they are
// converted into the grid's parent space first, so the grid follows the fingers exactly. Without
// a camera they are used as they are, for a grid that lives in canvas pixels.
#pragma once

#include "engine/render/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace puzzle {

class GridMove : public engine::Component {
 public:
  engine::GameObject* grid = nullptr;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  engine::Vec2 position{};
  float speed = 10;
  engine::Camera* cam = nullptr;

  // position starts at the scene's offset, so a grid placed off centre stays where it was put.
  void Start() override { position = Offset(); }
  void SetDelta(engine::Vec2 delta);
  void Update() override;

  // The grid's offset in its parent.
  engine::Vec2 Offset() const;
  void SetOffset(engine::Vec2 offset);

 private:
  engine::Vec2 ToParentSpace(engine::Vec2 screenDelta) const;
};

}  // namespace puzzle
