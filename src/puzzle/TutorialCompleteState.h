// TutorialCompleteState: whether the tutorial was completed once ("tutorialComplete" = 1 in the
// prefs store).
//
//   IsComplete()   the stored flag is 1
//   Complete()     stores 1 (a listener of the tutorial's endTutorial)
#pragma once

#include "engine/core/Object.h"

namespace puzzle {

class TutorialCompleteState : public engine::Component {
 public:
  static constexpr const char* kKey = "tutorialComplete";

  bool IsComplete() const;
  void Complete();
};

}  // namespace puzzle
