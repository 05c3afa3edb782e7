// TutorialStart: starts the tutorial when the screen animation of that name is reported.
//
//   tutorialMain           the tutorial
//   animationName          the name that starts it
//   tutorialCompleteState  optional: once it says complete, Run does nothing, so a player who
//                          finished the lessons is not put through them again on level 1
//   Run(name)              connected to the canvas animator's runAnimation and endAnimation: only
//                          on level 1 outside free mode, logs "init" and, when `name` is
//                          animationName, tutorialMain.Init()
//   WillRun()              whether Run would start the tutorial in this scene: level 1 outside free
//                          mode, not completed yet
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace puzzle {

class TutorialCompleteState;
class TutorialMain;

class TutorialStart : public engine::Component {
 public:
  TutorialMain* tutorialMain = nullptr;
  std::string animationName;
  TutorialCompleteState* tutorialCompleteState = nullptr;

  void Run(const std::string& name);
  bool WillRun() const;
};

}  // namespace puzzle
