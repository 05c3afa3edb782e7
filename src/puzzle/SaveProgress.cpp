/*
 * Chooses a level number and stores 1 under its key; repeating it changes nothing.
 */
#include "puzzle/SaveProgress.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "puzzle/LevelRun.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/Levels.h"

namespace puzzle {

void SaveProgress::Save() {
  int number = 0;
  // A selector takes precedence even if a LevelRun exists, since the search runs only when there
  // is none.
  if (LevelSelector* selector = LevelSelector::Instance())
    number = selector->numberLevel;
  else if (LevelRun* run = engine().FindObjectOfType<LevelRun>())
    number = run->numberLevel;
  else
    return engine::LogWarning("SaveProgress: no LevelSelector and no LevelRun; progress not stored");
  engine().prefs().SetInt(Levels::ReadyKey(number), 1);
}

}  // namespace puzzle
