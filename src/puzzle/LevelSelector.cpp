#include "puzzle/LevelSelector.h"

#include "engine/Engine.h"

namespace puzzle {

LevelSelector* LevelSelector::Instance() {
  LevelSelector* s = instance_.get();
  return s && !s->IsDestroyed() && !s->gameObject().IsDestroyed() ? s : nullptr;
}

void LevelSelector::Awake() {
  if (LevelSelector* first = Instance(); first && first != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void LevelSelector::NextLevel() {
  numberLevel += 1;
  if (numberLevel >= countLevels) isAllComplete = true;
}

bool LevelSelector::IsAllComplete() const { return numberLevel == countLevels - 1 || isAllComplete; }

}  // namespace puzzle
