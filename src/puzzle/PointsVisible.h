// PointsVisible: hides the page points on a landscape screen (height × 2 < width, in pixels), where
// they would cover the pages. Acts once, when it starts.
#pragma once

#include "engine/core/Object.h"

namespace puzzle {

class PointsVisible : public engine::Component {
 public:
  void Start() override;
};

}  // namespace puzzle
