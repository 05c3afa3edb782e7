/*
 * Runs the lessons as a one-way sequence of flags: isInit marks a step as started, readyStep as
 * finished, and ended_ closes the whole run. Init shuts the grid, a colour button starts a
 * painting step, and DrawTriangle counts cells until that step's list is used up and the next
 * button opens. The last painting step leads straight into moving, moving into zooming, and
 * zooming or Skip ends the run. The flags are not reset here, so one instance runs the tutorial
 * once.
 */
#include "puzzle/TutorialMain.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "puzzle/TouchState.h"
#include "puzzle/TutorialAnimator.h"
#include "puzzle/TutorialControllerUI.h"
#include "puzzle/WinState.h"

namespace puzzle {

// A repeated entry makes no difference here but does raise the list's size, which DrawTriangle
// waits for, so the entries should be distinct.
bool TutorialMain::Contains(const std::vector<TriangleCoordinate>& list, int i, int j) {
  for (const auto& c : list)
    if (c.i == i && c.j == j) return true;
  return false;
}

// Empty places and cells without a Triangle are passed over, and before SetMatrix nothing happens.
template <class Open>
void TutorialMain::SetCellsActive(Open&& open) {
  if (!matrix) return;
  for (std::size_t i = 0; i < matrix->size(); ++i)
    for (std::size_t j = 0; j < (*matrix)[i].size(); ++j)
      if (engine::GameObject* cell = (*matrix)[i][j].get())
        if (auto* t = cell->GetComponent<Triangle>()) t->isActive = open(int(i), int(j));
}

template <class Dim>
void TutorialMain::SetCellsDimmed(Dim&& dim) {
  if (!matrix) return;
  for (std::size_t i = 0; i < matrix->size(); ++i)
    for (std::size_t j = 0; j < (*matrix)[i].size(); ++j)
      if (engine::GameObject* cell = (*matrix)[i][j].get())
        if (auto* t = cell->GetComponent<Triangle>(); t && t->shade) t->shade->SetActive(dim(int(i), int(j)));
}

// Once only: the canvas animator reports a name both when its animation starts and when it ends,
// and a second Init would close the cells of a step already under way.
void TutorialMain::Init() {
  if (isRun || ended_) return;
  isRun = true;
  if (tutorialControllerUI) tutorialControllerUI->ActiveColorButton1();
  if (tutorialAnimator) tutorialAnimator->ButtonMask_1();
  SetCellsActive([](int, int) { return false; });
  if (winState) winState->isActive = false;
  if (skipButton) skipButton->SetActive(true);
}

// isInit is the calling step's own flag, taken by reference. A second press of the same colour
// button gets false and leaves the count alone, so cells already painted still count.
bool TutorialMain::StartPaintStep(bool& isInit) {
  if (isInit || !isRun) return false;
  countDrawTriangle = -1;
  isInit = true;
  return true;
}

void TutorialMain::InitStep0() {
  if (!StartPaintStep(isInit0)) return;
  SetCellsActive([this](int i, int j) { return IsTop(i, j); });
  SetCellsDimmed([this](int i, int j) { return !IsTop(i, j); });
  if (tutorialAnimator) tutorialAnimator->GridMaskTop();
}

// readyStep0 is not tested: the order rests on colour button 2 being opened by DrawTriangle when
// the top list is done.
void TutorialMain::InitStep1() {
  if (!StartPaintStep(isInit1)) return;
  SetCellsActive([this](int i, int j) { return IsLeft(i, j); });
  SetCellsDimmed([this](int i, int j) { return !IsLeft(i, j); });
  if (tutorialAnimator) tutorialAnimator->GridMaskLeft();
}

void TutorialMain::InitStep2() {
  if (!StartPaintStep(isInit2)) return;
  SetCellsActive([this](int i, int j) { return IsRight(i, j); });
  SetCellsDimmed([this](int i, int j) { return !IsRight(i, j); });
  if (tutorialAnimator) tutorialAnimator->GridMaskRight();
}

void TutorialMain::DrawTriangle(engine::GameObject* /*triangle*/) {
  if (ended_) return;  // a skipped tutorial's steps must not block the buttons again
  countDrawTriangle += 1;
  // The count starts at -1, so it is one behind the number painted: with four cells in the list,
  // the fourth call raises it from 2 to 3 and painted is 4.
  const std::size_t painted = std::size_t(countDrawTriangle + 1);
  // A finished lesson lights the whole grid again; the next mask dims it as a whole.
  const auto lightAll = [this] { SetCellsDimmed([](int, int) { return false; }); };
  if (isInit0 && painted == topTriangles.size()) {
    readyStep0 = true;
    lightAll();
    if (tutorialControllerUI) tutorialControllerUI->ActiveColorButton2();
    if (tutorialAnimator) tutorialAnimator->ButtonMask_2();
  }
  if (isInit1 && painted == leftTriangles.size()) {
    readyStep1 = true;
    lightAll();
    if (tutorialControllerUI) tutorialControllerUI->ActiveColorButton3();
    if (tutorialAnimator) tutorialAnimator->ButtonMask_3();
  }
  if (isInit2 && painted == rightTriangles.size()) {
    readyStep2 = true;
    lightAll();
    if (tutorialAnimator) tutorialAnimator->DrawEnd();
    InitStep3();
  }
}

// No button starts this step; DrawTriangle calls it. Zooming stays off, as DeactiveButtons left
// it, until InitStep4.
void TutorialMain::InitStep3() {
  if (isInit3 || !isRun) return;
  isInit3 = true;
  if (touchState) {
    touchState->activeDraw = false;
    touchState->activeMove = true;
  }
  if (tutorialAnimator) tutorialAnimator->MoveHand();
}

void TutorialMain::Move(engine::Vec2 delta) {
  // Adds up the path length, not the distance from the start: 600 pixels right and 600 back make
  // 1200, which passes the limit of 1000.
  distanceMove += std::hypot(delta.x, delta.y);
  if (distanceMove > kMoveDistance) InitStep4();
}

void TutorialMain::InitStep4() {
  if (isInit4 || !isRun) return;
  isInit4 = true;
  readyStep3 = true;
  if (touchState) touchState->activeZoom = true;
  if (tutorialAnimator) tutorialAnimator->ZoomHand();
}

// Counted only in the zoom lesson (a player zooming on another level is not finishing the
// tutorial), and ended once: the event would otherwise fire every frame from then on.
void TutorialMain::Zoom(float value) {
  if (!isInit4 || ended_) return;
  // Zooming in and out count alike: +70 and then -60 make 130, past the limit of 120.
  distanceZoom += std::fabs(value);
  if (distanceZoom <= kZoomDistance) return;
  // Set before the event is raised, so a listener that leads back into Zoom or Skip finds the
  // tutorial closed.
  ended_ = true;
  readyStep4 = true;
  End();
  endTutorial.Raise();
}

// The progress bar needs no call here: once ended_ is set, Progress gives -1 and the next Update
// hides it.
void TutorialMain::End() {
  if (tutorialAnimator) tutorialAnimator->End();
  if (skipButton) skipButton->SetActive(false);
}

void TutorialMain::Skip() {
  if (!isRun || ended_) return;
  // Both flags are needed: isRun off stops the InitStep methods, and ended_ keeps a later Init
  // from starting over.
  ended_ = true;
  isRun = false;
  SetCellsActive([](int, int) { return true; });
  SetCellsDimmed([](int, int) { return false; });
  if (tutorialControllerUI) tutorialControllerUI->ActiveAll();
  if (tutorialAnimator) tutorialAnimator->Hide();
  if (winState) winState->isActive = true;
  if (skipButton) skipButton->SetActive(false);
  if (progressBar) progressBar->SetActive(false);
  // Raised last, so listeners find the cells, controls and win check already open.
  skipEvent.Raise();
}

// Tested from the latest step back, because earlier isInit flags stay set: during zooming isInit3
// still holds and would report the finished move lesson.
float TutorialMain::Progress() const {
  if (!isRun || ended_) return -1;
  // An empty list counts as fully done, which also avoids dividing by zero. Three cells of four
  // give 0.75.
  auto share = [](float done, float total) { return total > 0 ? std::fmin(1.f, done / total) : 1.f; };
  const float painted = float(countDrawTriangle + 1);
  if (isInit4) return share(distanceZoom, kZoomDistance);
  if (isInit3) return share(distanceMove, kMoveDistance);
  if (isInit2 && !readyStep2) return share(painted, float(rightTriangles.size()));
  if (isInit1 && !readyStep1) return share(painted, float(leftTriangles.size()));
  if (isInit0 && !readyStep0) return share(painted, float(topTriangles.size()));
  return -1;
}

void TutorialMain::Update() {
  const float progress = Progress();
  // SetActive is called only when the visibility has to change, not on every frame.
  if (progressBar && progressBar->activeSelf() != (progress >= 0)) progressBar->SetActive(progress >= 0);
  if (progressFill && progress >= 0) progressFill->SetFillAmount(progress);
}

}  // namespace puzzle
