// RenderGrid: switches the camera that draws the playing grid on and off (controls, panel events).
//
//   ActiveRender()    the camera draws (and hit-tests) again
//   DeactiveRender()  the camera draws nothing and hits nothing
#pragma once

#include "engine/render/Camera.h"
#include "engine/core/Object.h"

namespace puzzle {

class RenderGrid : public engine::Component {
 public:
  engine::Camera* cam = nullptr;

  void ActiveRender() {
    if (cam) cam->SetEnabled(true);
  }
  void DeactiveRender() {
    if (cam) cam->SetEnabled(false);
  }
};

}  // namespace puzzle
