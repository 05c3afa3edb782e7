/*
 * Turns button calls into scene loads, using the level selector where one exists to choose the
 * next level or the menu.
 */
#include "shell/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "puzzle/LevelSelector.h"

namespace shell {

void Loading::RelaodLevel() { engine().LoadScene(engine().activeScene().name); }

void Loading::LoadNextLevel() {
  if (puzzle::LevelSelector* selector = puzzle::LevelSelector::Instance())
    selector->NextLevel();
  else
    engine::LogWarning("Loading: no LevelSelector; the level is played again");
  // The selector must advance first: the same scene is loaded again, and only the selector's state
  // has changed.
  RelaodLevel();
}

void Loading::LoadLevel(const std::string& levelName) { engine().LoadScene(levelName); }

void Loading::LoadMenu() {
  const puzzle::LevelSelector* selector = puzzle::LevelSelector::Instance();
  std::string scene = selector ? selector->menuScene : "Menu";
  // A negative index means the engine does not know the scene. "Menu" itself is not checked.
  if (scene != "Menu" && engine().SceneIndex(scene) < 0) {
    engine::LogWarning("Loading: no scene \"" + scene + "\" any more; back to the main menu");
    scene = "Menu";
  }
  engine().LoadScene(scene);
}

}  // namespace shell
