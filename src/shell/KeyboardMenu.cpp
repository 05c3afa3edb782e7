/*
 * Keeps one focus index into a list of controls that is rebuilt from the live scene on each use,
 * so the index has meaning only against the current Order(). Update takes at most one key action a
 * frame and passes it to Move, Arrow, TurnPage, Nudge or the focused button. The wheel and the
 * mouse come next and may change the page or the focus. ShowFrame runs last, so the frame is
 * placed from the final state of that frame.
 */
#include "shell/KeyboardMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace shell {

namespace {

engine::ui::Button* ButtonOf(engine::GameObject* o) { return o ? o->GetComponent<engine::ui::Button>() : nullptr; }
engine::ui::Slider* SliderOf(engine::GameObject* o) { return o ? o->GetComponent<engine::ui::Slider>() : nullptr; }
bool Focusable(engine::GameObject* o) { return ButtonOf(o) || SliderOf(o); }

// Left / Right on a focused slider move it by a tenth of its range (at least one step of a slider
// of whole numbers); true when there was one to move.
bool Nudge(engine::GameObject* o, int direction) {
  auto* slider = SliderOf(o);
  // False lets the arrow key fall through to moving the focus in Update.
  if (!slider || !slider->isActiveAndEnabled() || !slider->IsInteractable()) return false;
  float step = (slider->maxValue - slider->minValue) / 10;
  // A whole-number range of 0 to 3 gives 0.3, which rounds to 0 and would never move; the minimum
  // of 1 prevents that.
  if (slider->wholeNumbers) step = std::max(1.f, std::round(step));
  slider->SetValue(slider->value + float(direction) * step);
  return true;
}

// The control's rectangle in canvas pixels (y down).
engine::Rect CanvasRect(const engine::GameObject& o) {
  // An object without a rectangle counts as an empty one at its own origin.
  const engine::Rect r = o.rect() ? o.rect()->rect : engine::Rect{};
  const engine::Affine2 m = engine::ui::LocalToCanvas(o);
  const engine::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
  // The transform may swap the corners, so the minimum and the absolute differences restore a
  // top-left corner and a positive size.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::Vec2 Centre(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The control nearest to order[from] in the direction (dx, dy), one of the four (canvas, y down):
// among those whose centres lie that way, the closest, one off the line counting twice its offset;
// -1 when there is none.
int Nearest(const std::vector<engine::GameObject*>& order, int from, int dx, int dy) {
  const engine::Vec2 c = Centre(CanvasRect(*order[std::size_t(from)]));
  int best = -1;
  float bestScore = 0;
  for (int k = 0; k < int(order.size()); ++k) {
    if (k == from) continue;
    const engine::Vec2 d = Centre(CanvasRect(*order[std::size_t(k)])) - c;
    const float along = d.x * float(dx) + d.y * float(dy);
    // Controls behind, or less than about a pixel ahead, are out; neighbours in the same row are
    // therefore no target for Up or Down.
    if (along <= 1) continue;
    // One of dx and dy is 0, so the sum in brackets is the sideways offset. Going right, a control
    // at (100, 0) scores 100 and one at (80, 30) scores 80 + 60 = 140, so the first wins.
    const float score = along + 2 * (std::abs(d.x * float(dy)) + std::abs(d.y * float(dx)));
    // The strict comparison keeps the earlier control in focus order on a tie.
    if (best < 0 || score < bestScore) best = k, bestScore = score;
  }
  return best;
}

}  // namespace

// Active buttons among the shown page's direct children come first, then the active buttons and
// sliders of items. Null entries and inactive objects are left out, so the list can shrink or grow
// between calls.
std::vector<engine::GameObject*> KeyboardMenu::Order() const {
  std::vector<engine::GameObject*> out;
  if (pages && pages->content) {
    const auto& shown = pages->content->children();
    const int page = pages->page();
    if (page >= 0 && std::size_t(page) < shown.size())
      for (auto* child : shown[std::size_t(page)]->children())
        if (child->activeInHierarchy() && ButtonOf(child)) out.push_back(child);
  }
  for (auto* o : items)
    if (o && o->activeInHierarchy() && Focusable(o)) out.push_back(o);
  return out;
}

// The result is at least 1 because Arrow divides by it.
int KeyboardMenu::PageColumns() const {
  if (pages && pages->content) {
    const auto& shown = pages->content->children();
    const int page = pages->page();
    if (page >= 0 && std::size_t(page) < shown.size())
      if (auto* grid = shown[std::size_t(page)]->GetComponent<engine::ui::GridLayout>()) return std::max(1, grid->columns);
  }
  return std::max(1, columns);
}

void KeyboardMenu::Arrow(int dx, int dy) {
  const auto order = Order();
  if (order.empty()) return;
  // With no focus yet, Right and Down start at the first control, Left and Up at the last.
  if (index_ < 0 || std::size_t(index_) >= order.size()) {
    Move(dx + dy > 0 ? 1 : -1);
    return;
  }
  // Left / Right past the page's first or last column turn the page, onto the same row.
  const int pageCount = PageItemCount(), cols = PageColumns();
  // With 3 columns, index 5 is row 1, column 2: Right turns the page and asks for slot 3, the
  // start of row 1. Left from index 3 asks the previous page for slot 3 + 2 = 5, the end of that
  // row.
  if (dx != 0 && index_ < pageCount && pages) {
    const int column = index_ % cols, row = index_ / cols;
    // The last item of an unfilled row also counts as the edge. On the last page no turn happens
    // and the search below goes on, possibly to a control outside the page.
    if (dx > 0 && (column == cols - 1 || index_ == pageCount - 1) && pages->page() + 1 < pages->pages())
      return TurnPage(1, row * cols);
    if (dx < 0 && column == 0 && pages->page() > 0) return TurnPage(-1, row * cols + cols - 1);
  }
  // With nothing that way the focus stays where it is.
  if (const int next = Nearest(order, index_, dx, dy); next >= 0) index_ = next;
}

// Zero without a shown page, so that no index is then taken for a page slot.
int KeyboardMenu::PageItemCount() const {
  if (!pages || !pages->content) return 0;
  const auto& shown = pages->content->children();
  const int page = pages->page();
  return page >= 0 && std::size_t(page) < shown.size() ? int(shown[std::size_t(page)]->children().size()) : 0;
}

// Returns nullptr also when the list has become shorter than the stored index.
engine::GameObject* KeyboardMenu::focused() const {
  const auto order = Order();
  return index_ >= 0 && std::size_t(index_) < order.size() ? order[std::size_t(index_)] : nullptr;
}

void KeyboardMenu::Start() {
  if (focusFrame) focusFrame->SetActive(false);
}

// Update no longer runs to hide the frame, so it is done here; index_ is kept for the next time.
void KeyboardMenu::OnDisable() {
  if (focusFrame) focusFrame->SetActive(false);
  shown_ = false;
}

// Turns by delta pages and stops at the first and last page. A slot of -1 leaves index_ unchanged;
// otherwise the focus goes to that slot on the new page.
void KeyboardMenu::TurnPage(int delta, int slot) {
  if (!pages) return;
  const int target = std::clamp(pages->page() + delta, 0, pages->pages() - 1);
  if (target == pages->page()) return;
  pages->SetPage(target);
  // Counted after SetPage, because the slot must fit the new page: slot 5 on a page of 4 items
  // becomes 3.
  const int count = PageItemCount();
  if (slot >= 0 && count > 0) index_ = std::clamp(slot, 0, count - 1);
}

void KeyboardMenu::Move(int delta) {
  const int count = int(Order().size());
  if (count == 0) return;
  // Wraps at both ends. Adding count keeps the left side from going negative, as C++ remainders
  // keep the sign: from 0 back by one among 5 is (0 - 1 + 5) % 5 = 4.
  index_ = index_ < 0 ? (delta > 0 ? 0 : count - 1) : (index_ + delta % count + count) % count;
}

engine::GameObject* KeyboardMenu::Under(engine::Vec2 screen) const {
  auto* dispatcher = engine().GetSystem<engine::PointerDispatcher>();
  if (!dispatcher) return nullptr;
  // What a press there would reach, or the control it lies in.
  const auto order = Order();
  // Climbs from the object hit to its parents, so a hit on a child inside a button still finds the
  // button.
  for (auto* o = engine::PointerDispatcher::HandlerTarget(dispatcher->Raycast(screen)); o; o = o->parent())
    if (std::find(order.begin(), order.end(), o) != order.end()) return o;
  return nullptr;
}

bool KeyboardMenu::blocked() const {
  return std::any_of(blockers.begin(), blockers.end(), [](auto* b) { return b && b->activeInHierarchy(); });
}

void KeyboardMenu::Update() {
  // No input is read while blocked, but index_ survives, so keyboard focus continues from the same
  // place afterwards.
  if (blocked()) {
    if (focusFrame) focusFrame->SetActive(false);
    shown_ = false;
    return;
  }
  auto* input = engine().GetSystem<engine::Input>();
  if (!input) return;
  using engine::KeyCode;
  const bool shift = input->GetKey(KeyCode::LeftShift) || input->GetKey(KeyCode::RightShift);
  const bool alt = input->GetKey(KeyCode::LeftAlt) || input->GetKey(KeyCode::RightAlt);
  const int pageCount = PageItemCount();
  // Page Up and Page Down keep the slot only for a focus on the page; a focus further on passes
  // -1.
  const bool onPage = index_ >= 0 && index_ < pageCount;
  // Stays true when a navigation key was handled; that shows the frame and keeps the mouse from
  // taking the focus in the same frame.
  bool key = true;
  // The order of this chain matters: the slider tests come before the plain arrows, so an arrow
  // moves the focus only when Nudge refused it.
  if (input->GetKeyDown(KeyCode::Tab)) {
    Move(shift ? -1 : 1);
  } else if (input->GetKeyDown(KeyCode::RightArrow) && Nudge(focused(), 1)) {
  } else if (input->GetKeyDown(KeyCode::LeftArrow) && Nudge(focused(), -1)) {
  } else if (input->GetKeyDown(KeyCode::RightArrow)) {
    Arrow(1, 0);
  } else if (input->GetKeyDown(KeyCode::LeftArrow)) {
    Arrow(-1, 0);
  } else if (input->GetKeyDown(KeyCode::DownArrow)) {
    Arrow(0, 1);
  } else if (input->GetKeyDown(KeyCode::UpArrow)) {
    Arrow(0, -1);
  } else if (input->GetKeyDown(KeyCode::PageDown)) {
    TurnPage(1, onPage ? index_ : -1);
  } else if (input->GetKeyDown(KeyCode::PageUp)) {
    TurnPage(-1, onPage ? index_ : -1);
  } else if ((input->GetKeyDown(KeyCode::Return) && !alt) || input->GetKeyDown(KeyCode::Space)) {
    // A click is not navigation, so it does not bring up a hidden frame.
    key = false;
    if (auto* b = ButtonOf(focused()); b && b->isActiveAndEnabled() && b->IsInteractable()) b->onClick.Raise();
  } else {
    key = false;
  }
  if (key) shown_ = true;

  // The wheel turns pages; the mouse hovering a control focuses it.
  if (const float wheel = input->wheelDelta(); wheel != 0 && pages) TurnPage(wheel > 0 ? -1 : 1, -1);
  const engine::Vec2 mouse = input->mousePosition();
  // A resting mouse leaves the keyboard's focus alone. Movement during a key frame is not
  // recorded, so it is noticed on the next frame without a key.
  if (mouse != lastMouse_ && !key) {
    // lastMouse_ starts at (-1, -1); the first real position is only remembered, so the menu does
    // not open with a focus under the pointer.
    const bool first = lastMouse_.x < 0;
    lastMouse_ = mouse;
    if (!first) {
      // Built afresh, as the key or the wheel may have turned the page above.
      const auto order = Order();
      engine::GameObject* under = Under(mouse);
      const auto at = std::find(order.begin(), order.end(), under);
      index_ = at == order.end() ? -1 : int(at - order.begin());
      shown_ = index_ >= 0;
    }
  }
  ShowFrame();
}

void KeyboardMenu::ShowFrame() {
  if (!focusFrame) return;
  engine::GameObject* target = shown_ ? focused() : nullptr;
  focusFrame->SetActive(target != nullptr);
  if (!target || !focusFrame->rect() || !focusFrame->parent()) return;
  // The frame's parent spans the canvas from its lower-left corner (UI space, y up).
  const engine::Rect r = CanvasRect(*target);
  const engine::Vec2 canvas = engine::ui::CanvasOf(*focusFrame) ? engine::ui::CanvasOf(*focusFrame)->size() : engine::Vec2{};
  auto& rt = *focusFrame->rect();
  // With both anchors on one corner, anchoredPosition is measured from that corner and sizeDelta
  // is the frame's whole size.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0.5f, 0.5f};
  // Flips y for the centre: on a canvas 1080 high, a control at y = 100 and 50 high gets 1080 -
  // 125 = 955.
  rt.anchoredPosition = {r.x + r.w / 2, canvas.y - (r.y + r.h / 2)};
  // Leaves 12 units of margin on every side of the control.
  rt.sizeDelta = {r.w + 24, r.h + 24};
}

}  // namespace shell
