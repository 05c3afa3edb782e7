#include "puzzle/TutorialStart.h"

#include "engine/core/Log.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/TutorialCompleteState.h"
#include "puzzle/TutorialMain.h"

namespace puzzle {

namespace {
constexpr int kTutorialLevel = 1;
}

// The tutorial belongs to level 1 as picked on the menu; a level scene without a selection state
// was not opened by the player.
bool TutorialStart::WillRun() const {
  const LevelSelector* selector = LevelSelector::Instance();
  if (!selector || selector->IsFreeMode() || selector->numberLevel != kTutorialLevel) return false;
  return !(tutorialCompleteState && tutorialCompleteState->IsComplete());
}

void TutorialStart::Run(const std::string& name) {
  if (!WillRun()) return;
  engine::LogInfo("init");
  if (name == animationName && tutorialMain) tutorialMain->Init();
}

}  // namespace puzzle
