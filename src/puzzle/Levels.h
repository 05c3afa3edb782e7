// Levels: the menu's level list, items laid out on pages.
//
//   grids             the page containers in page order; every child of a page is one item
//   levels            the items' LevelState components in list order (filled by Init)
//   sceneName         the level scene that a selection loads ("scene")
//   firstNumber       the level number of the first item (0); a bonus menu sets its own range
//                     (level files, completion flags), its items labelled from 1
//   Init()            once: numbers the items by their position (every item counts, "TRAIN" items
//                     included), tells the selection state countLevels, then LockState()
//   LockState()       looks of the items from the stored "level_ready_" + number flags: a completed
//                     item shows ReadyState and opens the next item (CurrentState); a locked one
//                     shows LockState. The selection state's isAllComplete := every level completed
//   SelectLevel(n)    the item at position n, unless locked: free mode for a "TRAIN" item, the
//                     selection state's numberLevel := n and menuScene := this scene's name,
//                     openEvent, and the level scene loads;
//                     a locked item raises lockedEvent instead (its sound says "not yet")
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace puzzle {

class LevelState;

class Levels : public engine::Component {
 public:
  std::vector<engine::GameObject*> grids;
  std::vector<LevelState*> levels;
  bool isInit = false;
  std::string sceneName = "scene";
  int firstNumber = 0;
  engine::Event<> openEvent;
  engine::Event<> lockedEvent;

  static std::string ReadyKey(int numberLevel) { return "level_ready_" + std::to_string(numberLevel); }

  void Start() override { Init(); }

  void Init();
  void LockState();
  void SelectLevel(int numberLevel);
};

}  // namespace puzzle
