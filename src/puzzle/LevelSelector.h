// LevelSelector: the process-wide selection state: which level the player picked and whether it is
// a free-painting item. First wins: the first one created survives every scene change; a later copy
// (a reloaded menu brings one) destroys its own object at once and leaves the first one's values.
//
//   Instance()        the live selection state, or nullptr
//   numberLevel       the selected item's position in the level list
//   countLevels       items in the list, "TRAIN" items included (set by Levels.Init)
//   levelCount        the list's level items alone, and labelOffset what a level number is ahead
//                     of the label its item shows (a bonus menu labels its items from 1); set by
//                     Levels.Init, for the level screen's "n / total"
//   isAllComplete     every level item completed, or play went past the last item
//   isFreeMode        the selected item is no level: free painting, nothing is won
//   menuScene         the scene whose list the level was picked from ("Menu", or a bonus pack's
//                     menu): where the level's menu buttons go back to (Loading.LoadMenu)
//   NextLevel()       numberLevel + 1; at or past countLevels, isAllComplete
//   IsAllComplete()   true while the selected item is the last one, else isAllComplete
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace puzzle {

class LevelSelector : public engine::Component {
 public:
  int numberLevel = 0;
  int countLevels = 0;
  int levelCount = 0;
  int labelOffset = 0;
  bool isAllComplete = false;
  bool isFreeMode = false;
  std::string menuScene = "Menu";

  static LevelSelector* Instance();

  bool IsFreeMode() const { return isFreeMode; }
  void SetFreeMode(bool value) { isFreeMode = value; }
  void NextLevel();
  bool IsAllComplete() const;

  void Awake() override;

 private:
  // Weak: a selection state whose engine ended (tests, tools) reads as none.
  static inline engine::Weak<LevelSelector> instance_;
};

}  // namespace puzzle
