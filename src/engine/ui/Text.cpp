#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"

namespace engine::ui {

namespace {

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

TextStyle StyleAt(float size, bool bold, float wrapWidth, TextAnchor a, const std::string& font) {
  TextStyle s;
  s.font = font;
  s.size = size;
  s.bold = bold;
  s.wrapWidth = wrapWidth;
  s.align = Column(a) == 0 ? TextAlign::Left : Column(a) == 1 ? TextAlign::Center : TextAlign::Right;
  return s;  // white: the label's colour tints the texture, so colour and alpha changes reuse it
}

bool Fits(Vec2 measured, const Rect& box) { return measured.x <= box.w + 0.5f && measured.y <= box.h + 0.5f; }

}  // namespace

FontService* Text::fonts() const { return engine().GetSystem<FontService>(); }

// Fonts are opened at whole pixel sizes, so the search runs over integers: the largest size
// in [minFontSize, fontSize] whose measured block fits, else minFontSize.
float Text::FitSize(FontService& fonts, const Rect& box) {
  FitKey key{text, font, fontSize, minFontSize, box.w, box.h, bold, wrap};
  if (fitSize_ >= 0 && key == fitKey_) return fitSize_;
  const float wrapWidth = wrap ? box.w : 0;
  auto fits = [&](float size) { return Fits(fonts.Measure(text, StyleAt(size, bold, wrapWidth, alignment, font)), box); };
  float result = fontSize;
  if (!fits(fontSize)) {
    int lo = std::max(1, int(std::ceil(minFontSize))), hi = int(std::floor(fontSize));
    result = float(lo);
    if (hi > lo && fits(float(lo))) {
      while (lo < hi) {  // invariant: lo fits
        const int mid = (lo + hi + 1) / 2;
        if (fits(float(mid))) lo = mid;
        else hi = mid - 1;
      }
      result = float(lo);
    }
  }
  fitKey_ = std::move(key);
  fitSize_ = result;
  return result;
}

float Text::shownFontSize() {
  FontService* f = fonts();
  if (!bestFit || !f || text.empty()) return fontSize;
  return FitSize(*f, LocalRect());
}

Vec2 Text::PreferredSize() {
  FontService* f = fonts();
  if (!f || text.empty()) return {};
  return f->Measure(text, StyleAt(fontSize, bold, wrap ? LocalRect().w : 0, alignment, font));
}

void Text::Draw(DrawContext& context, float alpha) {
  FontService* f = fonts();
  if (!f || text.empty()) return;
  const Rect box = LocalRect();
  const float size = bestFit ? FitSize(*f, box) : fontSize;
  const TextStyle style = StyleAt(size, bold, wrap ? box.w : 0, alignment, font);
  const int col = Column(alignment), row = Row(alignment);
  auto quad = [&](Vec2 s, Vec2 (&pts)[4]) {
    const float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - s.x) / 2 : box.x + box.w - s.x;
    const float top = row == 0 ? box.y + box.h : row == 1 ? box.y + (box.h + s.y) / 2 : box.y + s.y;
    pts[0] = {x, top - s.y}, pts[1] = {x + s.x, top - s.y}, pts[2] = {x + s.x, top}, pts[3] = {x, top};
  };
  // A label clipped away whole (on a page scrolled out of view) is not rasterized until it shows:
  // its texture's size is measured, which costs a fraction of drawing it, and kept while it holds.
  if (!(measuredStyle_ == style && measuredText_ == text)) {
    measured_ = f->Measure(text, style);
    measuredStyle_ = style;
    measuredText_ = text;
  }
  Vec2 pts[4];
  quad(measured_, pts);
  if (!context.Shows(pts)) return;
  const TextureRef tex = f->RenderText(text, style);
  if (!tex) return;
  const float w = float(tex->width()), h = float(tex->height());
  quad({w, h}, pts);
  static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  // Best-fit text that is still too big at the smallest size is cut at its box.
  const bool clip = bestFit && !Fits({w, h}, box);
  if (clip) {
    const Affine2& m = context.transform();
    const Vec2 c[4] = {m.Apply({box.x, box.y}), m.Apply({box.x + box.w, box.y}), m.Apply({box.x + box.w, box.y + box.h}),
                       m.Apply({box.x, box.y + box.h})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (Vec2 p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    context.PushClip({x0, y0, x1 - x0, y1 - y0});
  }
  context.DrawTriangles(pts, kQuad, DrawColor(alpha), tex.get(), kUv);
  if (clip) context.PopClip();
}

}  // namespace engine::ui
