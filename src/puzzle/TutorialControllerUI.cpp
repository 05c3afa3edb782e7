/*
 * Blocks and reopens the tutorial's buttons and touch gestures, with unset buttons skipped.
 */
#include "puzzle/TutorialControllerUI.h"

#include "engine/ui/Selectable.h"
#include "puzzle/TouchState.h"

namespace puzzle {

void TutorialControllerUI::DeactiveButtons() {
  for (engine::ui::Button* b : buttonsBlock)
    if (b) b->interactable = false;
  if (touchState) {
    touchState->activeMove = false;
    touchState->activeZoom = false;
  }
}

void TutorialControllerUI::ActiveAll() {
  for (engine::ui::Button* b : buttonsBlock)
    if (b) b->interactable = true;
  for (engine::ui::Button* b : {colorButton1, colorButton2, colorButton3})
    if (b) b->interactable = true;
  if (touchState) {
    // Drawing is reopened too, because TutorialMain's move lesson turns it off and a skip can come
    // after that.
    touchState->activeDraw = true;
    touchState->activeMove = true;
    touchState->activeZoom = true;
  }
}

void TutorialControllerUI::ActiveColorButton(int n) {
  DeactiveButtons();
  engine::ui::Button* buttons[] = {colorButton1, colorButton2, colorButton3};
  // k counts from 0 and n from 1: n = 2 opens buttons[1] and closes the other two.
  for (int k = 0; k < 3; ++k)
    if (buttons[k]) buttons[k]->interactable = k + 1 == n;
}

}  // namespace puzzle
