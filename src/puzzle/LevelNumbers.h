// The numbers a player reads about where they are.
//
//   LevelNumberText   on the level screen: numberEvent(the level's number as the menu labels it)
//                     on its first frame and whenever it changes (the scene fills a "Level {0}"
//                     label with it); the object is inactive in free painting, which has no number
//   LevelProgressText on the menu: `text` shows the levels completed and the levels of `levels`'
//                     list, "2 / 120", from the stored "level_ready_" flags
//   NumberOutOf(n, total)   "n / total", or "n" when total is not positive
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace puzzle {

class LevelRun;
class Levels;

std::string NumberOutOf(int n, int total);

class LevelNumberText : public engine::Component {
 public:
  LevelRun* levelRun = nullptr;
  engine::Event<std::string> numberEvent;

  void Update() override;

 private:
  int shown_ = -1;
};

class LevelProgressText : public engine::Component {
 public:
  engine::ui::Text* text = nullptr;
  Levels* levels = nullptr;

  void Start() override;
};

}  // namespace puzzle
