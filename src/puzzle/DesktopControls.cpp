/*
 * Maps keyboard, mouse drag and wheel to the game's buttons and to moveEvent and zoomEvent. Update
 * polls the three in turn, and each asks Open first, so a disabled pointer dispatcher or an active
 * blocker silences them all.
 */
#include "puzzle/DesktopControls.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Selectable.h"
#include "puzzle/TouchState.h"

namespace puzzle {

namespace {

using engine::KeyCode;

// Raises the click only when the button is active and interactable, so a shortcut cannot do what a
// greyed button refuses.
void Press(engine::ui::Button* button) {
  if (button && button->isActiveAndEnabled() && button->IsInteractable()) button->onClick.Raise();
}

bool Either(const engine::Input& in, KeyCode a, KeyCode b) { return in.GetKey(a) || in.GetKey(b); }

}  // namespace

bool DesktopControls::Open() const {
  const auto* dispatcher = engine::PointerDispatcher::Of(engine());
  if (dispatcher && !dispatcher->enabled()) return false;
  for (const engine::GameObject* b : blockers)
    if (b && b->activeInHierarchy()) return false;
  return true;
}

void DesktopControls::Update() {
  Keys();
  Drag();
  Wheel();
}

void DesktopControls::Keys() {
  const auto* in = engine::Input::Of(engine());
  if (!in || !Open()) return;
  const bool ctrl = Either(*in, KeyCode::LeftControl, KeyCode::RightControl);
  const bool shift = Either(*in, KeyCode::LeftShift, KeyCode::RightShift);
  if (ctrl) {
    if (in->GetKeyDown(KeyCode::Z)) Press(shift ? redoButton : undoButton);
    if (in->GetKeyDown(engine::KeyForChar('y'))) Press(redoButton);
    return;  // Ctrl+1 is no shade pick
  }
  // Index 0 answers to key 1 and index 8 to key 9; further colours have no key.
  for (std::size_t k = 0; k < colorButtons.size() && k < 9; ++k)
    if (in->GetKeyDown(static_cast<KeyCode>(int(KeyCode::Alpha0) + 1 + int(k)))) Press(colorButtons[k]);
  if (in->GetKeyDown(engine::KeyForChar('g'))) Press(goalButton);
}

void DesktopControls::Drag() {
  const auto* in = engine::Input::Of(engine());
  if (!in) return;
  const bool held = in->GetMouseButton(engine::MouseButton::Right) || in->GetMouseButton(engine::MouseButton::Middle);
  const engine::Vec2 at = in->mousePosition();
  // Decided only on the frame of the press: a drag refused here stays refused until both buttons
  // are released, even if the blocker closes meanwhile.
  if (held && !wasHeld_) {
    // Like a finger: a drag that starts on a control is that control's, not the grid's.
    const auto* dispatcher = engine::PointerDispatcher::Of(engine());
    dragging_ = Open() && (!dispatcher || (!dispatcher->Raycast(at) && !dispatcher->Covered(at)));
    last_ = at;
  }
  wasHeld_ = held;
  if (!held) dragging_ = false;
  if (!dragging_) return;
  const engine::Vec2 delta = at - last_;
  // Updated before the checks below, so movement made while blocked is dropped. Going from 100 to
  // 130 while blocked and then to 135 moves the grid by 5, not 35.
  last_ = at;
  if ((delta.x == 0 && delta.y == 0) || !Open()) return;
  if (touchState && !touchState->activeMove) return;
  moveEvent.Raise(delta);
}

void DesktopControls::Wheel() {
  const auto* in = engine::Input::Of(engine());
  if (!in || in->wheelDelta() == 0 || !Open()) return;
  // Without a touchState, zooming is allowed, as moving is in Drag.
  if (touchState && !touchState->activeZoom) return;
  zoomEvent.Raise(in->wheelDelta() * wheelStep);
}

}  // namespace puzzle
