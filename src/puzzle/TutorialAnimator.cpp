/*
 * Drives the tutorial's pictures by flipping boolean animator parameters and by showing or hiding
 * the hand objects. The class keeps no step of its own: what is on screen lives in the animators,
 * so a step has to clear what the one before it set. The painting lessons alternate a button mask
 * with a grid mask until DrawEnd, after which MoveHand, ZoomHand and End swap whole hand objects.
 * TutorialMain makes the calls in that order, and Hide may cut in at any point.
 */
#include "puzzle/TutorialAnimator.h"

#include "engine/core/Animator.h"

namespace puzzle {

namespace {
// An animator left unset is skipped, so the others still change.
void Set(engine::Animator* animator, const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}
void Show(engine::Animator* animator, bool shown) {
  if (animator) animator->gameObject().SetActive(shown);
}
}  // namespace

void TutorialAnimator::ButtonMask_1() {
  Set(tutorialAnimator, "ButtonMask_1", true);
  Set(handAnimator, "button_1_move", true);
}

void TutorialAnimator::GridMaskTop() {
  Set(tutorialAnimator, "ButtonMask_1", false);
  Set(tutorialAnimator, "GridMask_Top", true);
  Set(handAnimator, "button_1_move", false);
}

// GridMask_Top is cleared here and not in GridMaskTop, so the grid mask stays up until its lesson
// is painted.
void TutorialAnimator::ButtonMask_2() {
  Set(tutorialAnimator, "ButtonMask_2", true);
  Set(tutorialAnimator, "GridMask_Top", false);
  Set(handAnimator, "button_2_move", true);
}

void TutorialAnimator::GridMaskLeft() {
  Set(tutorialAnimator, "ButtonMask_2", false);
  Set(tutorialAnimator, "GridMask_Left", true);
  Set(handAnimator, "button_2_move", false);
}

void TutorialAnimator::ButtonMask_3() {
  Set(tutorialAnimator, "ButtonMask_3", true);
  Set(tutorialAnimator, "GridMask_Left", false);
  Set(handAnimator, "button_3_move", true);
}

void TutorialAnimator::GridMaskRight() {
  Set(tutorialAnimator, "ButtonMask_3", false);
  Set(tutorialAnimator, "GridMask_Right", true);
  Set(handAnimator, "button_3_move", false);
}

void TutorialAnimator::DrawEnd() {
  Set(tutorialAnimator, "GridMask_Right", false);
  Set(handAnimator, "end", true);
}

// The hand is shown before its parameter is set: an animator wakes with its object.
void TutorialAnimator::MoveHand() {
  Show(moveHandAnimator, true);
  Set(moveHandAnimator, "active", true);
}

void TutorialAnimator::ZoomHand() {
  // The move hand goes first, so the two hands are not left showing together.
  Show(moveHandAnimator, false);
  Show(zoomHandAnimator, true);
  Set(zoomHandAnimator, "active", true);
}

void TutorialAnimator::End() { Show(zoomHandAnimator, false); }

// The masks' controller has no way back to its off state from a lesson, so the layers go.
void TutorialAnimator::Hide() {
  for (engine::Animator* a : {tutorialAnimator, handAnimator, moveHandAnimator, zoomHandAnimator}) Show(a, false);
}

}  // namespace puzzle
