/*
 * Deactivates its own object at start if a selector reports free mode; without a selector it
 * stays.
 */
#include "puzzle/PreviewState.h"

#include "puzzle/LevelSelector.h"

namespace puzzle {

void PreviewState::Start() {
  if (LevelSelector* selector = LevelSelector::Instance(); selector && selector->IsFreeMode()) gameObject().SetActive(false);
}

}  // namespace puzzle
