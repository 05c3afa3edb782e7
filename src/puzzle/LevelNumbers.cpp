/*
 * Turns the running level's number and the stored completion flags into label text. The first is
 * polled each frame and raised only when it changes; the second is counted once at start.
 */
#include "puzzle/LevelNumbers.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "puzzle/LevelRun.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LevelState.h"
#include "puzzle/Levels.h"

namespace puzzle {

std::string NumberOutOf(int n, int total) {
  return total > 0 ? std::to_string(n) + " / " + std::to_string(total) : std::to_string(n);
}

void LevelNumberText::Update() {
  const LevelSelector* selector = LevelSelector::Instance();
  if (selector && selector->IsFreeMode()) return gameObject().SetActive(false);
  if (!levelRun) return;
  // With firstNumber 201 the list sets labelOffset to 200, so level 203 reads as 3, the label on
  // its menu item.
  const int number = levelRun->numberLevel - (selector ? selector->labelOffset : 0);
  if (number == shown_) return;
  shown_ = number;
  numberEvent.Raise(std::to_string(number));
}

void LevelProgressText::Start() {
  if (!text || !levels) return;
  // Returns at once if the list is already built, so the two Start calls may run in either order.
  levels->Init();
  int done = 0, total = 0;
  for (const LevelState* item : levels->levels) {
    if (!item || !item->isLevel) continue;
    ++total;
    done += engine().prefs().GetInt(Levels::ReadyKey(item->numberLevel)) == 1;
  }
  text->text = NumberOutOf(done, total);
}

}  // namespace puzzle
