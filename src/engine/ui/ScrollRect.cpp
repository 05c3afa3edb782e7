#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

int ScrollRect::pages() const {
  if (pageCount > 0) return pageCount;
  int n = 0;
  if (content)
    for (auto* c : content->children()) n += c->activeSelf() && !c->IsDestroyed();
  return std::max(1, n);
}

float ScrollRect::PageStep() const {
  if (pageWidth > 0) return pageWidth;
  const RectTransform* rt = gameObject().rect();
  return rt ? rt->rect.w : 0;
}

void ScrollRect::Start() {
  if (started_) return;  // SetPage before the first frame already took the origin
  if (content && content->rect()) origin_ = content->rect()->anchoredPosition;
  else if (content) origin_ = content->transform.localPosition.xy();
  started_ = true;
}

Vec2 ScrollRect::Offset() const {
  if (!content) return {};
  const Vec2 p = content->rect() ? content->rect()->anchoredPosition : content->transform.localPosition.xy();
  return p - origin_;
}

// Where the content lies in the view's space at offset 0, as the layout places it (from its anchors
// in the view's last resolved rectangle and its start position, so an offset set since the last
// layout pass does not count), against the view's rectangle. A content that is larger than the view
// may move until its far edge meets the view's edge, whichever edge it starts at.
void ScrollRect::Range(Vec2& lo, Vec2& hi) const {
  lo = hi = {};
  const RectTransform* view = gameObject().rect();
  const RectTransform* own = content ? content->rect() : nullptr;
  if (!view || !own) return;
  const Rect& v = view->rect;
  const Vec2 a0{v.x + own->anchorMin.x * v.w, v.y + own->anchorMin.y * v.h};
  const Vec2 a1{v.x + own->anchorMax.x * v.w, v.y + own->anchorMax.y * v.h};
  const Vec2 size{own->rect.w, own->rect.h};
  const Vec2 min = Vec2{Lerp(a0.x, a1.x, own->pivot.x), Lerp(a0.y, a1.y, own->pivot.y)} + origin_ -
                   Vec2{own->pivot.x * size.x, own->pivot.y * size.y};
  lo = {std::min(0.f, v.x + v.w - (min.x + size.x)), std::min(0.f, v.y + v.h - (min.y + size.y))};
  hi = {std::max(0.f, v.x - min.x), std::max(0.f, v.y - min.y)};
}

// Paging confines x to the pages; otherwise each axis keeps the content over the view (Range).
void ScrollRect::SetOffset(Vec2 offset) {
  if (!content) return;
  Vec2 lo, hi;
  Range(lo, hi);
  if (snapToPages) {
    lo.x = -PageStep() * float(pages() - 1);
    hi.x = 0;
  }
  offset.x = Clamp(offset.x, lo.x, hi.x);
  offset.y = Clamp(offset.y, lo.y, hi.y);
  const Vec2 p = origin_ + offset;
  if (RectTransform* rt = content->rect()) rt->anchoredPosition = p;
  else content->transform.localPosition = {p.x, p.y, content->transform.localPosition.z};
}

// The bar's value 0 shows the content's top (the lowest offset), 1 its bottom.
void ScrollRect::ScrollTo(float value) {
  Vec2 lo, hi;
  Range(lo, hi);
  SetOffset({Offset().x, Lerp(lo.y, hi.y, Clamp01(value))});
}

void ScrollRect::LateUpdate() {
  if (!verticalScrollbar || !started_) return;
  if (barJoined_ != verticalScrollbar) {
    barJoined_ = verticalScrollbar;
    Weak<ScrollRect> self = this;
    verticalScrollbar->onValueChanged.Connect([self, bar = verticalScrollbar](float value) {
      if (ScrollRect* s = self.get(); s && s->verticalScrollbar == bar) s->ScrollTo(value);
    });
  }
  Vec2 lo, hi;
  Range(lo, hi);
  const RectTransform* view = gameObject().rect();
  const RectTransform* own = content ? content->rect() : nullptr;
  const float shown = view && own && own->rect.h > view->rect.h ? view->rect.h / own->rect.h : 1.f;
  const float value = hi.y > lo.y ? (Offset().y - lo.y) / (hi.y - lo.y) : 0.f;
  verticalScrollbar->SetView(value, shown);
}

// The dispatcher follows BeginDrag with a Drag of the same data: moving here too would count the
// first step twice.
void ScrollRect::OnBeginDrag(const PointerEventData&) { snap_.Cancel(); }

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!started_ || !content) return;
  const Vec2 d = LocalToCanvas(gameObject()).Inverse().ApplyVector(data.canvasDelta);
  Vec2 offset = Offset();
  if (horizontal || snapToPages) offset.x += d.x;
  if (vertical) offset.y += d.y;
  SetOffset(offset);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  if (!snapToPages || !started_) return;
  const float step = PageStep();
  GoTo(step > 0 ? int(std::lround(-Offset().x / step)) : 0, true);
}

void ScrollRect::GoTo(int page, bool animate) {
  if (!content) return;
  page = std::clamp(page, 0, pages() - 1);
  snap_.Cancel();
  const Vec2 target = origin_ + Vec2{-float(page) * PageStep(), Offset().y};
  if (animate && snapDuration > 0) {
    TweenOptions options;
    options.ease = Ease::OutCubic;
    options.realtime = true;  // a paused game still turns pages
    snap_ = engine().tweens().Move(content, {target.x, target.y, content->transform.localPosition.z}, snapDuration, options);
  } else {
    SetOffset(target - origin_);
  }
  if (page != page_) {
    page_ = page;
    onPageChanged.Raise(page);
    if (animate) onPageTurned.Raise(page);
  }
}

void ScrollRect::SetPage(int page) {
  if (!started_) Start();
  GoTo(page, true);
}

void ScrollRect::JumpToPage(int page) {
  if (!started_) Start();
  GoTo(page, false);
}

}  // namespace engine::ui
