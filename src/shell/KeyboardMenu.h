// A menu played by keyboard and mouse as well as by touch: a visible focus over its controls.
//
//   pages          optional paged view: the shown page's children come first in the focus order,
//                  and the wheel, Page Up / Page Down and the arrows past a page's edge turn pages
//   items          further controls in focus order (objects carrying a Button or a Slider)
//   columns        the grid width of the page's items when the page has no GridLayout to tell it
//                  (its live columns, landscape or portrait, otherwise)
//   focusFrame     a UI object (a frame) laid over the focused control while the focus shows
//   blockers       while any of these objects is active (an open panel), this menu stays still
//   focused()      the focused control, or nullptr; blocked() a blocker is active
//
// Keys: Tab / Shift+Tab next and previous; an arrow moves to the nearest control that way on the
// canvas (by the controls' live rectangles, so any layout reads as it looks), and Left / Right
// past the page's first or last column turn the page onto the same row;
// Enter or Space clicks the focused control (as a press would: not when it cannot be pressed);
// Left / Right move a focused slider by a tenth of its range instead of the focus.
// The mouse moves the focus to the control under it (its hover state); moving off every control
// hides the frame. Alt+Enter is left to the display (fullscreen).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class ScrollRect;
}

namespace shell {

class KeyboardMenu : public engine::Component {
 public:
  engine::ui::ScrollRect* pages = nullptr;
  std::vector<engine::GameObject*> items;
  int columns = 3;
  engine::GameObject* focusFrame = nullptr;
  std::vector<engine::GameObject*> blockers;

  engine::GameObject* focused() const;
  bool blocked() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<engine::GameObject*> Order() const;
  int PageItemCount() const;
  int PageColumns() const;
  void Arrow(int dx, int dy);
  void TurnPage(int delta, int slot);
  void Move(int delta);
  void ShowFrame();
  engine::GameObject* Under(engine::Vec2 screen) const;

  int index_ = -1;  // into Order(); -1: nothing focused
  bool shown_ = false;
  engine::Vec2 lastMouse_{-1, -1};
};

}  // namespace shell
