/*
 * Compares the painted figure with the level's figure and raises the event for a win. Check
 * filters out the modes and moments in which a win does not count, then hands over to Win, which
 * makes the comparison.
 */
#include "puzzle/WinState.h"

#include "engine/core/Log.h"
#include "puzzle/CheckStateFigure.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LoadFigure.h"

namespace puzzle {

namespace {
constexpr double kShowWindowDelay = 1.0;
}

void WinState::Update() {
  if (!ff) return;
  // Cleared before raising, so the event comes once per switch.
  ff = false;
  winEvent.Raise();
}

void WinState::Check() {
  const LevelSelector* selector = LevelSelector::Instance();
  if (selector && (selector->IsFreeMode() || selector->isAllComplete)) return;
  if (isActive) Win();
}

// Does not look at isActive itself; that test is made in Check.
void WinState::Win() {
  if (isWin) return;
  if (!figureToMatrix || !checkStateFigure || !loadFigure) {
    engine::LogError("WinState on \"" + gameObject().Path() + "\": figureToMatrix, checkStateFigure and loadFigure must be set");
    return;
  }
  // An empty level figure matches only an unpainted grid: no level to win, nothing painted.
  const TriangleList& target = loadFigure->GetDataFigure();
  if (target.empty()) return;
  if (!checkStateFigure->Equal(figureToMatrix->GetMatrixFigure(), target)) return;
  if (showWindow_) showWindow_(kShowWindowDelay);
  // Set before the events, so a listener that triggers another Check cannot win twice.
  isWin = true;
  const LevelSelector* selector = LevelSelector::Instance();
  if (selector && selector->IsAllComplete())
    completeGameEvent.Raise();
  else
    winEvent.Raise();
}

}  // namespace puzzle
