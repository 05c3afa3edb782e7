// GridZoom: scales the grid rectangles by the smoothed pinch amount, within minScale..maxScale.
//
//   SetDelta(value)  for each rectangle of `grid`: s := its local scale + (1, 1, 1) * sensitivity * value;
//                    any component above maxScale gives (maxScale, maxScale, maxScale), then any
//                    below minScale gives (minScale, minScale, minScale); currentScale := s
//                    (connected to TouchState.zoomEvent, which carries pixels: sensitivity
//                    turns them into scale)
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace puzzle {

class GridZoom : public engine::Component {
 public:
  std::vector<engine::GameObject*> grid;
  float minScale = 1;
  float maxScale = 2;
  engine::Vec3 currentScale{1, 1, 1};
  float sensitivity = 1;

  void SetDelta(float value);
};

}  // namespace puzzle
