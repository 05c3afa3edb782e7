// A view that scrolls its content by dragging, optionally page by page.
//
//   content           the moved object (a child of the view, unscaled); its start position is the
//                     one it has when the view starts: top-left of the content at the view's top-left
//   horizontal / vertical   the axes a drag moves; content larger than the view moves until its far
//                     edge meets the view's (wherever it starts: a list that grows up from the view's
//                     bottom scrolls down to its top), content that fits stays where it started
//   verticalScrollbar  optional: its handle follows the content (each frame) and dragging it scrolls
//   clipContent       draw and hit the content only inside the view's rectangle (default on)
//   snapToPages       on release, move (tween, real time, `snapDuration`) to the nearest page along x
//   pageWidth         0: the view's width; pageCount 0: the content's active children
//   onPageChanged(int)       raised when the shown page changes (release, SetPage, JumpToPage)
//   onPageTurned(int)        the same for animated turns only (release, SetPage): the player's, not
//                            a placement at once (a page turn sound listens here)
//   page()                   the page shown (or being snapped to); pages() the number of pages
//   SetPage(k)               animates to page k (clamped)
//   JumpToPage(k)            goes there at once
// Drags that begin on a control inside the content (a Button) are forwarded here.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Scrollbar;

class ScrollRect : public Component, public IDragReceiver {
 public:
  GameObject* content = nullptr;
  Scrollbar* verticalScrollbar = nullptr;
  bool horizontal = true;
  bool vertical = false;
  bool clipContent = true;
  bool snapToPages = false;
  float pageWidth = 0;
  int pageCount = 0;
  float snapDuration = 0.2f;
  Event<int> onPageChanged;
  Event<int> onPageTurned;

  int page() const { return page_; }
  int pages() const;
  void SetPage(int page);
  void JumpToPage(int page);

  void Start() override;
  void LateUpdate() override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 private:
  float PageStep() const;
  Vec2 Offset() const;  // content position relative to its start
  // The offsets a drag may reach on each axis: x in [lo.x, hi.x], y in [lo.y, hi.y] (0 included).
  void Range(Vec2& lo, Vec2& hi) const;
  void SetOffset(Vec2 offset);
  void ScrollTo(float value);  // the vertical scroll bar's value
  void GoTo(int page, bool animate);

  Vec2 origin_{};
  bool started_ = false;
  Scrollbar* barJoined_ = nullptr;  // the bar whose drags this view listens to
  int page_ = 0;
  TweenHandle snap_;
};

}  // namespace engine::ui
