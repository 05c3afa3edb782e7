// WinState: decides when the level is won.
//
//   figureToMatrix, checkStateFigure, loadFigure   the painted figure, the comparison, the level's figure
//   isWin              the level was won in this scene (a level wins at most once per scene)
//   isActive           win checks allowed (the tutorial turns them off)
//   winEvent           raised when a level other than the last is won
//   completeGameEvent  raised when the last level is won
//   ff                 test switch: the next frame raises winEvent once and clears it
//   Check()            wired after painting changes the grid: Win() unless the selection state is in
//                      free mode or all levels are complete, or isActive is off
//   Win()              on the first match of painted and level figure: offers the interstitial window
//                      in 1 s (when a scheduler exists), isWin, then completeGameEvent when the
//                      selection state's IsAllComplete(), else winEvent
//
// The interstitial scheduler lives in the ads layer, which the puzzle core does not see: it installs
// itself through SetShowWindowHook; without a hook the win goes on without it.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace puzzle {

class CheckStateFigure;
class FigureToMatrix;
class LoadFigure;

class WinState : public engine::Component {
 public:
  FigureToMatrix* figureToMatrix = nullptr;
  CheckStateFigure* checkStateFigure = nullptr;
  LoadFigure* loadFigure = nullptr;
  bool isWin = false;
  bool isActive = true;
  engine::Event<> winEvent;
  engine::Event<> completeGameEvent;
  bool ff = false;

  // Called with the delay in seconds; the hook decides whether a scheduler exists to show it.
  using ShowWindowHook = std::function<void(double delay)>;
  static void SetShowWindowHook(ShowWindowHook hook) { showWindow_ = std::move(hook); }
  static const ShowWindowHook& showWindowHook() { return showWindow_; }

  void Update() override;

  void Check();
  void Win();

 private:
  static inline ShowWindowHook showWindow_;
};

}  // namespace puzzle
