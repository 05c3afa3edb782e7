// A text label drawn inside its rectangle through the engine's FontService (UTF-8, CJK fallback).
//
//   text, fontSize (canvas pixels), bold, color
//   font          the family tried first (TextStyle::font); "" is the FontService's default
//   alignment     where the block of lines sits in the rectangle (upper/middle/lower ×
//                 left/centre/right); lines are aligned the same way horizontally
//   wrap          break lines at the rectangle's width (words that do not fit are still one line)
//   bestFit       shrink the font (down to minFontSize) until the text fits the rectangle; text
//                 that does not fit even at minFontSize is clipped to the rectangle, so best-fit
//                 text never draws outside its box
//   SetText(t)    the same as writing `text` (an operation for scene wiring)
//   shownFontSize()   the size actually drawn (after best fit); fontSize without best fit
//   PreferredSize()   the text's size at fontSize: unwrapped, or wrapped at the rectangle's width
//                     when `wrap` (what a ContentSizeFitter uses)
// Without a FontService in the engine, the label draws nothing and measures (0, 0).
#pragma once

#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"

namespace engine {
class FontService;
}

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;
  bool bold = false;
  std::string font;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 8;

  Text() { raycastTarget = false; }
  void SetText(std::string value) { text = std::move(value); }

  float shownFontSize();
  Vec2 PreferredSize();

  void Draw(DrawContext& context, float alpha) override;

 private:
  FontService* fonts() const;
  float FitSize(FontService& fonts, const Rect& box);

  // The last best-fit answer, recomputed only when one of its inputs changes.
  struct FitKey {
    std::string text, font;
    float fontSize = 0, minFontSize = 0, w = 0, h = 0;
    bool bold = false, wrap = false;
    bool operator==(const FitKey&) const = default;
  };
  FitKey fitKey_;
  float fitSize_ = -1;
  // The size of the texture Draw would make, for the (text, style) it was measured for.
  std::string measuredText_;
  TextStyle measuredStyle_;
  Vec2 measured_{};
};

}  // namespace engine::ui
