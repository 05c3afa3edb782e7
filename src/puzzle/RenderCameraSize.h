// RenderCameraSize: every frame, cam's orthographic size := grid's local scale x * startCameraSize.
#pragma once

#include "engine/render/Camera.h"
#include "engine/core/Object.h"

namespace puzzle {

class RenderCameraSize : public engine::Component {
 public:
  engine::GameObject* grid = nullptr;
  float startCameraSize = 12;
  float currentCameraSize = 12;
  engine::Camera* cam = nullptr;

  void Update() override;
};

}  // namespace puzzle
