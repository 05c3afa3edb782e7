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
  RelaodLevel();
}

void Loading::LoadLevel(const std::string& levelName) { engine().LoadScene(levelName); }

}  // namespace shell
