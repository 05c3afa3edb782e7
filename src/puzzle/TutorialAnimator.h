// TutorialAnimator: the masks and hands of the tutorial, through four animators' boolean
// parameters (names exact).
//
//   tutorialAnimator   masks: "ButtonMask_1/2/3", "GridMask_Top/Left/Right"
//   handAnimator       pointing hand: "button_1/2/3_move", "end"
//   moveHandAnimator   two-finger move hand ("active"); shown by MoveHand
//   zoomHandAnimator   pinch hand ("active"); shown by ZoomHand, hidden by End
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace puzzle {

class TutorialAnimator : public engine::Component {
 public:
  engine::Animator* tutorialAnimator = nullptr;
  engine::Animator* handAnimator = nullptr;
  engine::Animator* moveHandAnimator = nullptr;
  engine::Animator* zoomHandAnimator = nullptr;

  void ButtonMask_1();
  void GridMaskTop();
  void ButtonMask_2();
  void GridMaskLeft();
  void ButtonMask_3();
  void GridMaskRight();
  void DrawEnd();
  void MoveHand();
  void ZoomHand();
  void End();
  void Hide();  // the tutorial left: masks and hands gone
};

}  // namespace puzzle
