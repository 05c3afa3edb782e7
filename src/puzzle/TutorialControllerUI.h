// TutorialControllerUI: which controls work during the tutorial.
//
//   buttonsBlock               the buttons blocked while the tutorial runs
//   colorButton1, 2, 3         the colour buttons
//   touchState                 the touch input, whose moving and zooming are switched off
//   DeactiveButtons()          every buttonsBlock button non-interactable; no moving, no zooming
//   ActiveColorButton1/2/3()   DeactiveButtons(), then only that colour button interactable
//   ActiveAll()                the tutorial left: every button interactable; moving and zooming on
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

namespace puzzle {

class TouchState;

class TutorialControllerUI : public engine::Component {
 public:
  std::vector<engine::ui::Button*> buttonsBlock;
  engine::ui::Button* colorButton1 = nullptr;
  engine::ui::Button* colorButton2 = nullptr;
  engine::ui::Button* colorButton3 = nullptr;
  TouchState* touchState = nullptr;

  void DeactiveButtons();
  void ActiveColorButton1() { ActiveColorButton(1); }
  void ActiveColorButton2() { ActiveColorButton(2); }
  void ActiveColorButton3() { ActiveColorButton(3); }
  void ActiveAll();

 private:
  void ActiveColorButton(int n);
};

}  // namespace puzzle
