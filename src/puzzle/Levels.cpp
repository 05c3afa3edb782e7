/*
 * Builds the menu's item list, derives each item's look from the stored flags and opens the level
 * scene for a pick. Init must have run before positions mean anything, so SelectLevel calls it
 * too. The outcome travels through the selection state, which is filled before the scene loads
 * because the level scene reads it when it starts.
 */
#include "puzzle/Levels.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LevelState.h"

namespace puzzle {

void Levels::Init() {
  if (isInit) return;
  int p = 0, count = 0;
  for (engine::GameObject* page : grids) {
    if (!page) continue;
    for (engine::GameObject* child : page->children()) {
      auto* item = child->GetComponent<LevelState>();
      if (!item) {
        engine::LogWarning("Levels: item \"" + child->Path() + "\" has no LevelState");
        continue;
      }
      levels.push_back(item);
      if (item->isLevel) {
        ++count;
        // With firstNumber 201 the third item, p = 2, gets number 203, and its label is then
        // replaced by "3".
        item->SetNumberLevel(firstNumber + p);
        if (firstNumber != 0) item->SetLabel(std::to_string(p + 1));
      } else
        item->SetLabel("TRAIN");
      item->levels = this;
      p += 1;
    }
  }
  if (LevelSelector* selector = LevelSelector::Instance()) {
    // One past the last number, not the item count: firstNumber 201 with 20 items gives 221, which
    // is what NextLevel compares against.
    selector->countLevels = firstNumber + p;
    selector->levelCount = count;
    selector->labelOffset = firstNumber != 0 ? firstNumber - 1 : 0;
  }
  LockState();
  isInit = true;
}

void Levels::LockState() {
  auto& prefs = engine().prefs();
  bool all = true;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    LevelState* item = levels[k];
    if (item->isLevel && prefs.GetInt(ReadyKey(item->numberLevel)) == 1) {
      item->ReadyState();
      if (k + 1 < levels.size()) {
        // Unlocked ahead of its own turn in the loop, so the next pass does not lock it again; if
        // it is completed too, that pass replaces the look with ReadyState.
        levels[k + 1]->isLock = false;
        levels[k + 1]->CurrentState();
      }
    } else {
      // An open item that is not completed keeps the look it already has, from the scene or from
      // the item before it.
      if (item->isLock) item->LockState();
      all = false;  // a "TRAIN" item too: it is never completed
    }
  }
  if (LevelSelector* selector = LevelSelector::Instance()) selector->isAllComplete = all;
}

void Levels::SelectLevel(int numberLevel) {
  Init();
  // The reverse of Init's numbering: number 203 with firstNumber 201 is position 2.
  const int position = numberLevel - firstNumber;
  if (position < 0 || std::size_t(position) >= levels.size()) {
    engine::LogWarning("Levels: no item at position " + std::to_string(position));
    return;
  }
  LevelState* item = levels[std::size_t(position)];
  if (item->isLock) {
    lockedEvent.Raise();
    return;
  }
  LevelSelector* selector = LevelSelector::Instance();
  if (!selector) {
    // Without it the level scene cannot know the choice: opening it would show the wrong level.
    engine::LogError("Levels: no LevelSelector in the scene; level " + std::to_string(numberLevel) + " not opened");
    return;
  }
  selector->isFreeMode = !item->isLevel;
  selector->numberLevel = numberLevel;
  selector->menuScene = engine().activeScene().name;
  openEvent.Raise();
  engine().LoadScene(sceneName);
}

}  // namespace puzzle
