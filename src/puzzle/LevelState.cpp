/*
 * Drives one level button: a click goes to the owning list with the item's number, and the list
 * calls back to choose the look. The looks all go through Show, which sets every image on or off,
 * so nothing of the previous look remains.
 */
#include "puzzle/LevelState.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "puzzle/Levels.h"

namespace puzzle {

void LevelState::Start() {
  if (!button) button = gameObject().GetComponent<engine::ui::Button>();
  if (button) button->onClick.Connect([this] { SelectLevel(); });
}

void LevelState::SelectLevel() {
  if (levels) levels->SelectLevel(numberLevel);
}

void LevelState::SetNumberLevel(int number) {
  numberLevel = number;
  SetLabel(std::to_string(number));
}

void LevelState::SetLabel(const std::string& label) {
  if (numberLevelText) numberLevelText->text = label;
}

void LevelState::Unlock() {
  isLock = false;
  CurrentState();
}

void LevelState::ReadyState() { Show(true, false, true, false, false); }
void LevelState::CurrentState() { Show(true, false, false, true, false); }
void LevelState::LockState() { Show(false, true, false, false, true); }

void LevelState::Show(bool bg, bool bgLock, bool ready, bool current, bool lock) {
  auto set = [](engine::ui::Image* image, bool on) {
    if (image) image->gameObject().SetActive(on);
  };
  set(bgImage, bg);
  set(bgLockImage, bgLock);
  set(readyImage, ready);
  set(currentImage, current);
  set(lockImage, lock);
  if (numberLevelText && lockedTextColor.a > 0) {
    // Read once, before the first tint. Read again on a locked item it would give lockedTextColor,
    // and unlocking could not bring the label's own colour back.
    if (!textColor_) textColor_ = numberLevelText->color;
    numberLevelText->color = lock ? lockedTextColor : *textColor_;
  }
}

}  // namespace puzzle
