// TutorialLoadLevel: until the tutorial was completed once, the menu opens level 1 by itself.
//
//   Start()   levels.Init(); then, unless tutorialCompleteState says complete, levelState (the
//             item of level 1) is selected as if its button had been pressed
#pragma once

#include "engine/core/Object.h"

namespace puzzle {

class LevelState;
class Levels;
class TutorialCompleteState;

class TutorialLoadLevel : public engine::Component {
 public:
  TutorialCompleteState* tutorialCompleteState = nullptr;
  LevelState* levelState = nullptr;
  Levels* levels = nullptr;

  void Start() override;
};

}  // namespace puzzle
