// CurrentPage: opens the menu's pages on the one holding the level to play next (the first level
// item neither completed nor locked), so a returning player need not swipe to it every time.
#pragma once

#include "engine/core/Object.h"

namespace engine::ui {
class ScrollRect;
}

namespace puzzle {

class Levels;

class CurrentPage : public engine::Component {
 public:
  Levels* levels = nullptr;
  engine::ui::ScrollRect* pages = nullptr;

  void Start() override;
};

}  // namespace puzzle
