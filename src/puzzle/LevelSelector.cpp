/*
 * Keeps the picked level reachable from any scene and steps it forward, noting when play runs past
 * the end of the list.
 */
#include "puzzle/LevelSelector.h"

#include "engine/core/FirstInstance.h"

namespace puzzle {

LevelSelector* LevelSelector::Instance() {
  LevelSelector* s = instance_.get();
  return s && !s->IsDestroyed() && !s->gameObject().IsDestroyed() ? s : nullptr;
}

void LevelSelector::Awake() { engine::KeepFirstInstance(*this, instance_); }

void LevelSelector::NextLevel() {
  numberLevel += 1;
  // With countLevels 10 the last number is 9, so stepping to 10 sets the flag.
  if (numberLevel >= countLevels) isAllComplete = true;
}

bool LevelSelector::IsAllComplete() const { return numberLevel == countLevels - 1 || isAllComplete; }

}  // namespace puzzle
