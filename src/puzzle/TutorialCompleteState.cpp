/*
 * Keeps the completion flag in prefs; a stored value other than 1 reads as not completed.
 */
#include "puzzle/TutorialCompleteState.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"

namespace puzzle {

bool TutorialCompleteState::IsComplete() const { return engine().prefs().GetInt(kKey) == 1; }

void TutorialCompleteState::Complete() { engine().prefs().SetInt(kKey, 1); }

}  // namespace puzzle
