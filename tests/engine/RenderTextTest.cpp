// Text through the font service: real glyphs for mixed scripts, wrapping, alignment and the cache.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"

using namespace engine;

namespace {

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    fonts = CreateFontService(&error);
    ASSERT_TRUE(fonts) << error;
  }
  // Columns holding any visible ink.
  static int InkColumns(const Texture& t) {
    int n = 0;
    for (int x = 0; x < t.width(); ++x)
      for (int y = 0; y < t.height(); ++y)
        if (t.image().Pixel(x, y).a > 0.5f) {
          ++n;
          break;
        }
    return n;
  }
  std::unique_ptr<FontService> fonts;
};

// DejaVu has no CJK glyphs: without the per-glyph fallback they would be narrow replacement boxes,
// while real ideographs are a full em wide.
TEST_F(Fonts, IdeographsComeFromTheCjkFallbackAtFullWidth) {
  const auto names = fonts->FontNames();
  ASSERT_GE(names.size(), 2u) << "no CJK font installed";
  TextStyle style;
  style.size = 40;
  const Vec2 cjk = fonts->Measure("你好世界", style);
  EXPECT_GE(cjk.x, 4 * 40 * 0.9f);
  const Vec2 mixed = fonts->Measure("Hi Привет 你好", style);
  EXPECT_NEAR(mixed.x, fonts->Measure("Hi Привет ", style).x + fonts->Measure("你好", style).x, 4);
  auto tex = fonts->RenderText("Hi Привет 你好", style);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), int(mixed.x));
  EXPECT_GT(InkColumns(*tex), tex->width() / 2);
}

// Drawing ideographs first (the CJK face's glyphs cached at that size) leaves a Latin label as it is.
TEST_F(Fonts, ALatinLabelIsTheSameWhetherOrNotTheCjkFallbackWasOpenedAtItsSize) {
  ASSERT_GE(fonts->FontNames().size(), 2u) << "no CJK font installed";
  for (const float size : {13.f, 28.f, 40.f, 77.f})
    for (const bool bold : {false, true}) {
      TextStyle style;
      style.size = size;
      style.bold = bold;
      const auto latinFirst = fonts->RenderText("Ag Level 12\nline two", style);
      std::string error;
      auto other = CreateFontService(&error);
      ASSERT_TRUE(other) << error;
      ASSERT_TRUE(other->RenderText("你好", style));
      const auto afterIdeographs = other->RenderText("Ag Level 12\nline two", style);
      ASSERT_TRUE(latinFirst && afterIdeographs);
      EXPECT_EQ(latinFirst->height(), afterIdeographs->height()) << size << (bold ? " bold" : "");
      EXPECT_EQ(fonts->LineHeight(style), other->LineHeight(style)) << size;
      EXPECT_TRUE(latinFirst->image().rgba == afterIdeographs->image().rgba) << size << (bold ? " bold" : "");
    }
}

// One face per file is resized from style to style: whatever sizes it went through before (here a
// measure at another size ahead of each label), a label is pixel for pixel what a service that only
// ever saw its size draws.
TEST_F(Fonts, ALabelIsTheSameWhicheverSizesTheServiceVisitedBefore) {
  const auto names = fonts->FontNames();
  ASSERT_GE(names.size(), 2u) << "no CJK font installed";
  const std::vector<std::string> texts = {"Ag Level 12", "Привет, мир", "你好世界", "Hi Привет 你好\nline two",
                                          "paint the shape of the cube 等角の立方体を塗る"};
  const std::vector<float> sizes = {13, 77, 28, 40};
  auto styleAt = [&](float size, int kind) {
    TextStyle style;
    style.size = size;
    style.bold = kind == 1;
    if (kind == 2) style.font = names[1];  // CJK face first
    if (kind == 3) style.wrapWidth = 4 * size;
    return style;
  };
  constexpr int kKinds = 4;
  for (std::size_t si = 0; si < sizes.size(); ++si) {
    std::string error;
    auto alone = CreateFontService(&error);
    ASSERT_TRUE(alone) << error;
    for (const auto& text : texts)
      for (int kind = 0; kind < kKinds; ++kind) {
        const TextStyle style = styleAt(sizes[si], kind);
        const TextStyle other = styleAt(sizes[(si + 1) % sizes.size()], (kind + 1) % kKinds);
        EXPECT_GT(fonts->Measure(text, other).x, 0);
        const auto shared = fonts->RenderText(text, style), fresh = alone->RenderText(text, style);
        ASSERT_TRUE(shared && fresh) << text;
        EXPECT_EQ(shared->width(), fresh->width()) << text << " at " << style.size << " kind " << kind;
        EXPECT_EQ(shared->height(), fresh->height()) << text << " at " << style.size << " kind " << kind;
        EXPECT_TRUE(shared->image().rgba == fresh->image().rgba) << text << " at " << style.size << " kind " << kind;
        EXPECT_EQ(fonts->Measure(text, style), alone->Measure(text, style)) << text << " at " << style.size;
        EXPECT_EQ(fonts->LineHeight(style), alone->LineHeight(style)) << style.size;
      }
  }
}

TEST_F(Fonts, SameTextAndStyleShareOneTextureAndAnyChangeMakesAnother) {
  TextStyle style;
  auto a = fonts->RenderText("Level 12", style);
  EXPECT_EQ(fonts->RenderText("Level 12", style), a);
  TextStyle bold = style, red = style, big = style, wrapped = style;
  bold.bold = true;
  red.color = Color::FromBytes(255, 0, 0);
  big.size = 60;
  wrapped.wrapWidth = 50;
  for (const auto& s : {bold, red, big, wrapped}) EXPECT_NE(fonts->RenderText("Level 12", s), a);
  EXPECT_EQ(fonts->RenderText("", style), nullptr);
  EXPECT_GT(fonts->Measure("Level 12", bold).x, fonts->Measure("Level 12", style).x);

  // A scene change lets the old scene's labels go: drawn again, a label is a new texture, the same pixels.
  const std::weak_ptr<Texture> old = a;
  const std::vector<uint8_t> pixels = a->image().rgba;
  a.reset();
  Engine engine;
  fonts->SceneChanging(engine);
  EXPECT_TRUE(old.expired()) << "the cache no longer holds it";
  const auto again = fonts->RenderText("Level 12", style);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->image().rgba == pixels);
}

TEST_F(Fonts, WrappingBreaksAtSpacesOrBetweenIdeographsAndKeepsLinesInsideTheWidth) {
  TextStyle style;
  style.size = 30;
  const float line = fonts->LineHeight(style);
  style.wrapWidth = fonts->Measure("paint the", style).x + 1;
  const Vec2 words = fonts->Measure("paint the shape", style);
  EXPECT_FLOAT_EQ(words.y, 2 * line);
  EXPECT_LE(words.x, style.wrapWidth);
  style.wrapWidth = fonts->Measure("你好", style).x + 1;
  EXPECT_FLOAT_EQ(fonts->Measure("你好世界你", style).y, 3 * line);
  // A closing mark never begins a line: it takes the ideograph before it along.
  style.wrapWidth = 0;
  const float four = fonts->Measure("あいうえ", style).x;
  style.wrapWidth = four + 1;
  EXPECT_LT(fonts->Measure("あいうえ。", style).x, four);
  EXPECT_FLOAT_EQ(fonts->Measure("あいうえ。", style).y, 2 * line);
  // A word longer than the box stays whole on its own line.
  style.wrapWidth = 10;
  EXPECT_FLOAT_EQ(fonts->Measure("isometric", style).y, line);
  style.wrapWidth = 0;
  EXPECT_FLOAT_EQ(fonts->Measure("one\ntwo\n", style).y, 3 * line);
}

TEST_F(Fonts, LinesAreAlignedInsideTheTexture) {
  TextStyle style;
  style.size = 30;
  style.color = Color::White();
  auto inkStart = [&](TextAlign align) {
    style.align = align;
    auto t = fonts->RenderText("wide line here\nx", style);
    const int y = int(fonts->LineHeight(style) * 1.5f);  // middle of the short second line
    for (int x = 0; x < t->width(); ++x)
      for (int dy = -8; dy <= 8; ++dy)
        if (t->image().Pixel(x, y + dy).a > 0.5f) return float(x) / float(t->width());
    return -1.f;
  };
  EXPECT_LT(inkStart(TextAlign::Left), 0.1f);
  EXPECT_NEAR(inkStart(TextAlign::Center), 0.45f, 0.1f);
  EXPECT_GT(inkStart(TextAlign::Right), 0.8f);
}

}  // namespace

// Bold ideographs come from the CJK family's own bold face, or are drawn regular where it has none:
// never SDL_ttf's synthetic bold, which smears their strokes together.
TEST(FontsCjkBold, ARealBoldFaceOrTheRegularOneNeverASmearedOne) {
  enginetest::LogCapture log;
  std::string error;
  auto fonts = CreateFontService(&error);
  ASSERT_TRUE(fonts) << error;
  ASSERT_GE(fonts->FontNames().size(), 2u) << "no CJK font installed";
  bool hasBold = false, told = false;
  for (const auto& line : log.Lines()) {
    if (line.text.find("fonts: CJK") == std::string::npos) continue;
    told = true;
    hasBold = line.text.find("in its bold face") != std::string::npos;
  }
  ASSERT_TRUE(told) << "the font service says which CJK faces it uses";
  TextStyle regular, bold;
  regular.size = bold.size = 48;
  bold.bold = true;
  const auto a = fonts->RenderText("你好世界", regular), b = fonts->RenderText("你好世界", bold);
  ASSERT_TRUE(a && b);
  if (hasBold) {
    EXPECT_TRUE(a->image().rgba != b->image().rgba) << "a bold face draws other strokes";
  } else {
    EXPECT_EQ(b->width(), a->width()) << "no bold face: the same advance, not a synthetic widening";
    EXPECT_TRUE(a->image().rgba == b->image().rgba) << "no bold face: the regular glyphs exactly";
  }
}
