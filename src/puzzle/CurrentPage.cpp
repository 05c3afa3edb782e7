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
    // Its page among the scrolled pages (the list may hold items outside them, such as TRAIN).
    if (!pages->content) return;
    const auto& shown = pages->content->children();
    const auto page = std::find(shown.begin(), shown.end(), item->gameObject().parent());
    if (page != shown.end()) pages->JumpToPage(int(page - shown.begin()));
    return;
  }
}

}  // namespace puzzle
