#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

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

// Paging confines x to the pages; otherwise each axis may move the content by as much as it
// exceeds the view: left (x < 0) to reveal its right part, up (y > 0) to reveal its lower part.
void ScrollRect::SetOffset(Vec2 offset) {
  if (!content) return;
  const RectTransform* view = gameObject().rect();
  const RectTransform* own = content->rect();
  const Vec2 viewSize = view ? Vec2{view->rect.w, view->rect.h} : Vec2{};
  const Vec2 contentSize = own ? Vec2{own->rect.w, own->rect.h} : Vec2{};
  const float rangeX = snapToPages ? PageStep() * float(pages() - 1) : std::max(0.f, contentSize.x - viewSize.x);
  const float rangeY = std::max(0.f, contentSize.y - viewSize.y);
  offset.x = Clamp(offset.x, -rangeX, 0);
  offset.y = Clamp(offset.y, 0, rangeY);
  const Vec2 p = origin_ + offset;
  if (RectTransform* rt = content->rect()) rt->anchoredPosition = p;
  else content->transform.localPosition = {p.x, p.y, content->transform.localPosition.z};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  snap_.Cancel();
  OnDrag(data);
}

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
