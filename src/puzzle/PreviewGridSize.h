// PreviewGridSize: every frame, scales previewGrid so that it fits the measured rectangle `grid`.
//
// With (pw, ph) the size of previewGrid and (gw, gh) that of grid: factor := pw / gw when
// pw - gw < ph - gh, else ph / gh; previewGrid's local scale := (factor, factor, factor) unless
// factor is not finite (a measured rectangle of size 0), which leaves the scale as it was.
#pragma once

#include "engine/core/Object.h"

namespace puzzle {

class PreviewGridSize : public engine::Component {
 public:
  engine::GameObject* previewGrid = nullptr;
  engine::GameObject* grid = nullptr;
  float factor = 1;

  void Update() override;
};

}  // namespace puzzle
