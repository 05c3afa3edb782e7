// ScreenBars: the colour of the bars beside or above the canvas when the screen's shape differs
// from it (a tall phone, a landscape window). The choice holds for the process, whatever scene
// comes next, so a boot scene can make it once.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class ScreenBars : public Component {
 public:
  Color color = Color::FromBytes(0, 0, 0);

  void Awake() override;
};

}  // namespace engine
