#include "puzzle/CurrentPage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/LevelState.h"
#include "puzzle/Levels.h"

namespace puzzle {

void CurrentPage::Start() {
  if (!levels || !pages) return;
  levels->Init();
  auto& prefs = engine().prefs();
  for (const LevelState* item : levels->levels) {
    if (!item->isLevel || item->isLock || prefs.GetInt(Levels::ReadyKey(item->numberLevel)) == 1) continue;
    const auto page = std::find(levels->grids.begin(), levels->grids.end(), item->gameObject().parent());
    if (page != levels->grids.end()) pages->JumpToPage(int(page - levels->grids.begin()));
    return;
  }
}

}  // namespace puzzle
