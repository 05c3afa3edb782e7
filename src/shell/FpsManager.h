// FpsManager: the application's target frame rate, set when it starts, and a frame counter.
//
// Every frame while `isShow`: fps = 1 / the frame's unscaled duration, shown in `fpsText` as a
// whole number (truncated). A frame of no real length (or a value that is not finite) keeps the
// last value, so a paused game (time scale 0) never divides by zero.
#pragma once

#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace shell {

class FpsManager : public engine::Component {
 public:
  int targetFrameRate = 60;
  bool isShow = false;
  engine::ui::Text* fpsText = nullptr;
  float fps = 0;

  void Start() override;
  void Update() override;
};

}  // namespace shell
