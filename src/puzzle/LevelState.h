// LevelState: one item button of the level list.
//
//   numberLevel       its position in the list (a "TRAIN" item's must be set so in the scene)
//   numberLevelText   shows the number, or "TRAIN"
//   bgImage, bgLockImage, readyImage, currentImage, lockImage   the images of the three looks:
//                     ReadyState (completed), CurrentState (next to play), LockState (locked);
//                     each image is shown and hidden with its own object, so none may sit on the
//                     item's own object (a scene sets the first look by the objects' active flags)
//   isLock            the item cannot be opened
//   isLevel           false for a "TRAIN" item (free painting)
//   levels            the owning list (set by Levels.Init)
//   button            the item's button; its clicks run SelectLevel() (the Button on this object
//                     when not set)
//   lockedTextColor   the label's colour while locked (a dimmed number); alpha 0 leaves it alone
//   SetNumberLevel(n) numberLevel := n and the label shows n; SetLabel(text) the label only
//   Unlock()          isLock := false, then CurrentState()
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace puzzle {

class Levels;

class LevelState : public engine::Component {
 public:
  int numberLevel = 0;
  engine::ui::Text* numberLevelText = nullptr;
  engine::ui::Image* bgImage = nullptr;
  engine::ui::Image* bgLockImage = nullptr;
  engine::ui::Image* readyImage = nullptr;
  engine::ui::Image* currentImage = nullptr;
  engine::ui::Image* lockImage = nullptr;
  bool isLock = false;
  bool isLevel = true;
  Levels* levels = nullptr;
  engine::ui::Button* button = nullptr;
  engine::Color lockedTextColor = engine::Color::Clear();

  void Start() override;

  void SelectLevel();
  void SetNumberLevel(int number);
  void SetLabel(const std::string& label);
  void Unlock();
  void ReadyState();
  void CurrentState();
  void LockState();

 private:
  void Show(bool bg, bool bgLock, bool ready, bool current, bool lock);
  std::optional<engine::Color> textColor_;  // the label's own colour, taken before the first dimming
};

}  // namespace puzzle
