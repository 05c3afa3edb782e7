// TutorialStart: starts the tutorial when the screen animation of that name is reported.
//
//   tutorialMain    the tutorial
//   animationName   the name that starts it
//   Run(name)       connected to the canvas animator's runAnimation and endAnimation: only on
//                   level 1 outside free mode, logs "init" and, when `name` is animationName,
//                   tutorialMain.Init()
#pragma once

#include <string>

#include "engine/Object.h"

namespace puzzle {

class TutorialMain;

class TutorialStart : public engine::Component {
 public:
  TutorialMain* tutorialMain = nullptr;
  std::string animationName;

  void Run(const std::string& name);
};

}  // namespace puzzle
