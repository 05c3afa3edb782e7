// Text labels through the real font service: scripts render, best fit keeps text in its box.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

// Pixels of `shot` inside / outside `box` (canvas = screen here) that differ from the backdrop.
struct Ink {
  int inside = 0, outside = 0;
};
// Anything that is not exactly the backdrop colour counts, including soft glyph edges, so a test
// must draw nothing but the text it measures. Adding 0.5 tests the pixel's centre, which keeps a
// pixel on the box's border from being counted on the wrong side.
Ink CountInk(const engine::Image& shot, const Rect& box) {
  Ink ink;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (shot.Pixel(x, y) != kBackdrop) (box.Contains({x + 0.5f, y + 0.5f}) ? ink.inside : ink.outside)++;
  return ink;
}

class TextDrawing : public UiScene {
 protected:
  Text* AddLabel(const std::string& s, Rect box, float size) {
    // The box is given in canvas pixels with y down. Anchors and pivot at the top-left corner turn
    // it into an offset by negating y alone.
    auto* o = AddRect("Label", nullptr, {{0, 1}, {0, 1}, {0, 1}, {box.x, -box.y}, {box.w, box.h}});
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = Color::FromBytes(250, 250, 250);
    return t;
  }
};

// Two words for each script, because ink alone does not prove that the glyphs exist: a font
// without them could draw the same box for each character.
struct Sample {
  const char* script;
  const char* text;
  const char* other;  // different glyphs: missing-glyph boxes would look alike
};
const Sample kSamples[] = {{"Latin", "Hello", "Wqrld"}, {"Cyrillic", "Привет", "Жизнь"}, {"Chinese", "你好", "世界"}};

TEST_F(TextDrawing, LatinCyrillicAndChineseDrawInkInsideTheirBox) {
  // Chinese needs a second font, so a machine without one stops here with a clear message and not
  // with puzzling pixel counts.
  ASSERT_GE(fonts->FontNames().size(), 2u) << "no CJK fallback font installed";
  const Rect box{100, 300, 600, 120};
  auto* label = AddLabel("", box, 60);
  label->alignment = TextAnchor::MiddleCenter;
  for (const auto& s : kSamples) {
    label->text = s.text;
    Frames(1);
    const engine::Image first = renderer->Capture();
    const Ink ink = CountInk(first, box);
    EXPECT_GT(ink.inside, 200) << s.script;
    EXPECT_EQ(ink.outside, 0) << s.script;
    label->text = s.other;
    Frames(1);
    EXPECT_NE(renderer->Capture().rgba, first.rgba) << s.script << ": two different words drew the same pixels";
  }
}

TEST_F(TextDrawing, AlignmentPlacesTheBlockInTheBox) {
  const Rect box{100, 300, 800, 300};
  auto* label = AddLabel("Mid", box, 50);
  struct Case { TextAnchor a; float fx, fy; };  // where the ink's centre lies, as fractions of the box
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1}};
  for (const auto& c : cases) {
    label->alignment = c.a;
    Frames(1);
    const engine::Image shot = renderer->Capture();
    // The bounds start inverted, so the first inked pixel sets all four. With no ink x1 stays -1,
    // which the assertion after the scan catches.
    float x0 = 1e9f, x1 = -1, y0 = 1e9f, y1 = -1;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        if (shot.Pixel(x, y) != kBackdrop) x0 = std::min(x0, float(x)), x1 = std::max(x1, float(x)), y0 = std::min(y0, float(y)), y1 = std::max(y1, float(y));
    ASSERT_GE(x1, 0) << int(c.a);
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = x1 - x0, h = y1 - y0;
    // A fraction of 0 puts the ink against the near edge, 1 against the far edge. At 0.5 the ink's
    // width cancels out and the centre is 100 + 800 / 2 = 500. The tolerance is there because ink
    // does not fill the text's measured block exactly.
    EXPECT_NEAR(cx, box.x + w / 2 + c.fx * (box.w - w), 20) << int(c.a);
    EXPECT_NEAR(cy, box.y + h / 2 + c.fy * (box.h - h), 30) << int(c.a);
  }
}

TEST_F(TextDrawing, BestFitShrinksTextIntoItsBoxWhereUnfittedTextOverflows) {
  const Rect box{100, 300, 300, 100};
  const std::string sentence = "A long sentence that cannot fit this small box at eighty pixels";
  auto* label = AddLabel(sentence, box, 80);
  Frames(1);
  // Makes sure the sentence overflows at 80, or the fitted case below would prove nothing.
  EXPECT_GT(CountInk(renderer->Capture(), box).outside, 0) << "the case needs text that overflows without best fit";

  label->bestFit = true;
  label->minFontSize = 6;
  Frames(1);
  const float shown = label->shownFontSize();
  EXPECT_LT(shown, 80);
  EXPECT_GE(shown, 6);
  TextStyle style;
  style.size = shown;
  // Best fit works on wrapped text, so the measurement must wrap at the box's width too. Measured
  // as a single line, the sentence would look far too wide.
  style.wrapWidth = box.w;
  const Vec2 at = fonts->Measure(sentence, style);
  EXPECT_LE(at.x, box.w + 0.5f);
  EXPECT_LE(at.y, box.h + 0.5f);
  // One size up must break a limit in at least one direction. This rules out a fit that simply
  // drops to the minimum of 6.
  style.size = shown + 1;
  const Vec2 bigger = fonts->Measure(sentence, style);
  EXPECT_TRUE(bigger.x > box.w + 0.5f || bigger.y > box.h + 0.5f) << "best fit should take the largest size that fits";
  const Ink ink = CountInk(renderer->Capture(), box);
  EXPECT_GT(ink.inside, 100);
  EXPECT_EQ(ink.outside, 0);
}

TEST_F(TextDrawing, BestFitClipsTextThatCannotFitEvenAtTheSmallestSize) {
  const Rect box{100, 300, 120, 30};
  auto* label = AddLabel("Far too many words for a tiny box even at the smallest size allowed here", box, 60);
  label->bestFit = true;
  label->minFontSize = 20;
  Frames(1);
  // The size stops at the minimum even though the text is still too big. What does not fit is then
  // clipped, so some ink remains inside and none falls outside.
  EXPECT_EQ(label->shownFontSize(), 20);
  const Ink ink = CountInk(renderer->Capture(), box);
  EXPECT_GT(ink.inside, 0);
  EXPECT_EQ(ink.outside, 0);
}

// The real service, noting which texts it was asked to draw.
class NotingFonts final : public FontService {
 public:
  explicit NotingFonts(std::unique_ptr<FontService> real) : real_(std::move(real)) {}
  // Notes the text and passes the call on, so the pictures stay real and the pixel checks still
  // mean something.
  TextureRef RenderText(std::string_view utf8, const TextStyle& style) override {
    drawn.emplace_back(utf8);
    return real_->RenderText(utf8, style);
  }
  // Measuring is not noted: a label may be measured for layout without counting as drawn.
  Vec2 Measure(std::string_view utf8, const TextStyle& style) override { return real_->Measure(utf8, style); }
  float LineHeight(const TextStyle& style) override { return real_->LineHeight(style); }
  std::vector<std::string> FontNames() const override { return real_->FontNames(); }
  std::vector<std::string> drawn;

 private:
  std::unique_ptr<FontService> real_;
};

class LazyLabels : public TextDrawing {
 protected:
  // The fixture keeps a plain pointer before giving up ownership, so the test can read the list
  // while the returned service lives on elsewhere. The pointer is valid only as long as that
  // service.
  std::unique_ptr<FontService> WrapFonts(std::unique_ptr<FontService> real) override {
    auto noting = std::make_unique<NotingFonts>(std::move(real));
    noted = noting.get();
    return noting;
  }
  NotingFonts* noted = nullptr;
};

TEST_F(LazyLabels, ALabelScrolledOutOfViewIsDrawnWhenItComesIntoView) {
  // A 600 x 200 view in the middle of the canvas; its content is three views wide.
  const Rect viewBox{240, 860, 600, 200};
  auto* view = AddRect("View", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {viewBox.w, viewBox.h}});
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* content = AddRect("Content", view, {{0, 1}, {0, 1}, {0, 1}, {}, {1800, 200}});
  scroll->content = content;
  auto label = [&](const char* name, float x) {
    auto* t = AddRect(name, content, {{0, 1}, {0, 1}, {0, 1}, {x, -50}, {300, 100}})->AddComponent<Text>();
    t->text = name;
    t->fontSize = 60;
    return t;
  };
  // In content coordinates the view shows x 0 to 600. Here covers 20 to 320, while Next starts at
  // 620 and Far at 1220, both beyond the edge.
  label("Here", 20);
  label("Next", 620);       // one view to the right: its left edge 20 px beyond the view
  label("Far", 1220);
  Frames(1);
  // Compares the whole list, so a label drawn too early fails, and so does one drawn twice.
  EXPECT_EQ(noted->drawn, (std::vector<std::string>{"Here"}));
  const Ink before = CountInk(renderer->Capture(), viewBox);
  EXPECT_GT(before.inside, 200);

  noted->drawn.clear();
  // Next moves to x 30 to 330 and Here to -570 to -270. Far now starts at 630, only 30 pixels
  // beyond the view, and still must not be drawn.
  content->rect()->anchoredPosition.x = -590;  // "Next" now 30 px inside the view, "Here" gone
  Frames(1);
  EXPECT_EQ(noted->drawn, (std::vector<std::string>{"Next"}));
  const Ink after = CountInk(renderer->Capture(), viewBox);
  EXPECT_GT(after.inside, 200);
  EXPECT_EQ(after.outside, 0);
}

}  // namespace
}  // namespace uitest
