// Loading: scene changes for buttons.
//
//   RelaodLevel()         loads the active scene again, by its name
//   LoadNextLevel()       the selection state's next level (numberLevel + 1, isAllComplete at or
//                         past countLevels; raised even past the last level), then reloads
//   LoadLevel(levelName)  loads the scene of that name
//   LoadMenu()            back to the menu the level was picked from (the selection state's
//                         menuScene); "Menu" without a selection state or when that scene is gone
// Every load takes effect at the end of the frame.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace shell {

class Loading : public engine::Component {
 public:
  void RelaodLevel();
  void LoadNextLevel();
  void LoadLevel(const std::string& levelName);
  void LoadMenu();
};

}  // namespace shell
