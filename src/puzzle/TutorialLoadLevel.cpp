/*
 * Initialises the levels when the component starts, then selects the tutorial's level if the
 * tutorial is not yet complete.
 */
#include "puzzle/TutorialLoadLevel.h"

#include "engine/core/Log.h"
#include "puzzle/LevelState.h"
#include "puzzle/Levels.h"
#include "puzzle/TutorialCompleteState.h"

namespace puzzle {

void TutorialLoadLevel::Start() {
  // One missing reference stops both the initialisation and the selection.
  if (!levels || !levelState || !tutorialCompleteState)
    return engine::LogError("TutorialLoadLevel on \"" + gameObject().Path() +
                            "\": tutorialCompleteState, levelState and levels must be set");
  levels->Init();
  if (!tutorialCompleteState->IsComplete()) levelState->SelectLevel();
}

}  // namespace puzzle
