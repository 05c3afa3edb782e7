// DesktopControls: a mouse and a keyboard beside the touch input, never instead of it (the left
// button already paints as finger 0).
//
//   right- or middle-drag   moveEvent(screen-pixel delta) each frame the mouse moved while held
//   wheel                   zoomEvent(notches * wheelStep): pixels of pinch, as TouchState's zoomEvent
//   Ctrl+Z                  undoButton clicked as if pressed
//   Ctrl+Shift+Z, Ctrl+Y    redoButton clicked as if pressed
//   1 2 3 4                 colorButtons[0..3] (top, left, right, clearing brush) clicked as if pressed
//   G                       goalButton (the goal preview: enlarges it, or back) clicked as if pressed
//
// The scene wires moveEvent and zoomEvent to GridMove/GridZoom.SetDelta (and to the tutorial), so the
// grid moves only through them. The same gates as for fingers hold: moving and zooming follow
// touchState's activeMove / activeZoom (the tutorial opens them one after the other); a button
// reacts only while a press could reach it (shown and interactable); nothing reacts while the
// pointer dispatcher is off (screen animations) or while one of `blockers` is shown (the win
// panel); a drag starts only over the touch area, not over a control.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

namespace puzzle {

class TouchState;

class DesktopControls : public engine::Component {
 public:
  TouchState* touchState = nullptr;
  engine::ui::Button* undoButton = nullptr;
  engine::ui::Button* redoButton = nullptr;
  std::vector<engine::ui::Button*> colorButtons;
  engine::ui::Button* goalButton = nullptr;
  std::vector<engine::GameObject*> blockers;
  float wheelStep = 50;
  engine::Event<engine::Vec2> moveEvent;
  engine::Event<float> zoomEvent;

  void Update() override;

  // Whether the controls may act now (dispatcher on, no blocker shown).
  bool Open() const;

 private:
  void Keys();
  void Drag();
  void Wheel();

  bool dragging_ = false;    // a right or middle drag that began over the touch area
  bool wasHeld_ = false;
  engine::Vec2 last_{};
};

}  // namespace puzzle
