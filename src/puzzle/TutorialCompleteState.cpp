#include "puzzle/TutorialCompleteState.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace puzzle {

bool TutorialCompleteState::IsComplete() const { return engine().prefs().GetInt(kKey) == 1; }

void TutorialCompleteState::Complete() { engine().prefs().SetInt(kKey, 1); }

}  // namespace puzzle
