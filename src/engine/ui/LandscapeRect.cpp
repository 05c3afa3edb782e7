/*
 * Trades an object's RectTransform fields and active flag for their landscape values once per
 * orientation change, keeping the portrait ones for the way back.
 */
#include "engine/ui/LandscapeRect.h"

#include "engine/render/Render.h"

namespace engine::ui {

bool LandscapeRect::Follow() { return Apply(IsLandscape(CanvasSize(engine()))); }

bool LandscapeRect::Apply(bool landscape) {
  // Applying landscape twice would save the landscape values as the portrait ones, so a repeat
  // must stop here.
  if (landscape == landscape_) return false;
  landscape_ = landscape;
  GameObject& o = gameObject();
  if (RectTransform* rt = o.rect()) {
    SwapForOrientation(anchorMin, rt->anchorMin, portrait_.anchorMin, landscape);
    SwapForOrientation(anchorMax, rt->anchorMax, portrait_.anchorMax, landscape);
    SwapForOrientation(pivot, rt->pivot, portrait_.pivot, landscape);
    SwapForOrientation(anchoredPosition, rt->anchoredPosition, portrait_.anchoredPosition, landscape);
    SwapForOrientation(sizeDelta, rt->sizeDelta, portrait_.sizeDelta, landscape);
  }
  // Done outside the RectTransform branch, so an object without a rectangle can still be switched
  // on or off.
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

void LandscapeRect::CopiedFrom(const Component& original) {
  const auto& o = static_cast<const LandscapeRect&>(original);
  landscape_ = o.landscape_;
  portrait_ = o.portrait_;
  portraitActive_ = o.portraitActive_;
}

}  // namespace engine::ui
