#include "engine/ui/LandscapeRect.h"

#include "engine/render/Render.h"

namespace engine::ui {

namespace {

// Each field set in `from` is copied into `to`, after `to`'s value is kept in `keep`.
void Swap(const std::optional<Vec2>& from, Vec2& to, Vec2* keep) {
  if (!from) return;
  if (keep) *keep = to;
  to = *from;
}

}  // namespace

bool LandscapeRect::Follow() { return Apply(IsLandscape(CanvasSize(engine()))); }

bool LandscapeRect::Apply(bool landscape) {
  if (landscape == landscape_) return false;
  landscape_ = landscape;
  GameObject& o = gameObject();
  if (RectTransform* rt = o.rect()) {
    if (landscape) {
      Swap(anchorMin, rt->anchorMin, &portrait_.anchorMin);
      Swap(anchorMax, rt->anchorMax, &portrait_.anchorMax);
      Swap(pivot, rt->pivot, &portrait_.pivot);
      Swap(anchoredPosition, rt->anchoredPosition, &portrait_.anchoredPosition);
      Swap(sizeDelta, rt->sizeDelta, &portrait_.sizeDelta);
    } else {
      // Back to the kept values, on the same fields.
      const auto back = [](const std::optional<Vec2>& set, Vec2 kept) { return set ? std::optional<Vec2>(kept) : std::nullopt; };
      Swap(back(anchorMin, portrait_.anchorMin), rt->anchorMin, nullptr);
      Swap(back(anchorMax, portrait_.anchorMax), rt->anchorMax, nullptr);
      Swap(back(pivot, portrait_.pivot), rt->pivot, nullptr);
      Swap(back(anchoredPosition, portrait_.anchoredPosition), rt->anchoredPosition, nullptr);
      Swap(back(sizeDelta, portrait_.sizeDelta), rt->sizeDelta, nullptr);
    }
  }
  if (active) {
    if (landscape) {
      portraitActive_ = o.activeSelf();
      o.SetActive(*active);
    } else {
      o.SetActive(portraitActive_);
    }
  }
  return true;
}

}  // namespace engine::ui
