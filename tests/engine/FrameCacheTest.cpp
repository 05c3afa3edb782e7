// The headless target draws only what changed from the frame before: every frame of a sequence that
// changes early, late, not at all, in one place or many, under blended and scaled textures, shrinks,
// grows, swaps a texture's pixels or a clip must leave exactly the pixels a fresh target draws from
// the same calls; an unchanged frame is reported so.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Quality.h"
#include "engine/render/RenderBackend.h"

using namespace engine;

namespace {

constexpr int kW = 96, kH = 128;
constexpr Color kClear = Color::FromBytes(32, 36, 42);

struct FrameShape {
  const char* name;
  int movedTriangle = -1;  // this world triangle is drawn 3 pixels lower
  int movedStride = 0;     // and with it every triangle this many further on
  bool scaledLabel = false;  // the label also drawn scaled over the world
  Color ui = Color::FromBytes(200, 120, 40);
  int triangles = 40;
  bool uiClipped = false;
  bool expectUnchanged = false;
};

void Tri(RenderBackend& b, float x, float y, Color c) {
  const RenderVertex v[3] = {{{x, y}, {}}, {{x + 14, y + 4}, {}}, {{x + 3, y + 12}, {}}};
  const int idx[3] = {0, 1, 2};
  b.Geometry(v, idx, c, nullptr);
}

void Quad(RenderBackend& b, Rect r, Color c, const Texture* t = nullptr) {
  const RenderVertex v[4] = {{{r.x, r.y}, {0, 0}}, {{r.x + r.w, r.y}, {1, 0}}, {{r.x + r.w, r.y + r.h}, {1, 1}},
                             {{r.x, r.y + r.h}, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  b.Geometry(v, idx, c, t);
}

// The world (many triangles), a fill in the clear colour over nothing and one over the world, a
// textured label, then a UI rectangle whose colour and clip vary.
void Draw(RenderBackend& b, const FrameShape& f, const Texture& label) {
  b.SetClip(std::nullopt);
  b.Clear(kClear);
  for (int k = 0; k < f.triangles; ++k) {
    const bool moved = f.movedTriangle >= 0 && (k == f.movedTriangle ||
                                                (f.movedStride > 0 && k > f.movedTriangle && (k - f.movedTriangle) % f.movedStride == 0));
    Tri(b, float(k % 6) * 15, float(k / 6) * 12 + (moved ? 3.f : 0.f), Color::FromBytes(uint8_t(60 + k * 4), uint8_t(200 - k * 3), 90));
  }
  if (f.scaledLabel) Quad(b, {5, 20, 37, 23}, Color::FromBytes(255, 255, 255, 160), &label);
  Quad(b, {10, 100, 30, 20}, kClear);  // over untouched pixels
  Quad(b, {0, 0, 20, 20}, kClear);     // over the world
  Quad(b, {50, 96, 16, 8}, Color::FromBytes(255, 255, 255, 200), &label);
  if (f.uiClipped) b.SetClip(Rect{60, 100, 10, 10});
  Quad(b, {56, 98, 30, 20}, f.ui);
}

std::vector<uint8_t> Pixels(RenderBackend& b) { return b.ReadPixels().rgba; }

// The pixels of a fresh target after one quad of `texture`.
std::vector<uint8_t> DrawnOnce(const Texture& texture, Rect rect, Color tint) {
  std::string error;
  auto target = CreateHeadlessBackend(kW, kH, &error);
  EXPECT_TRUE(target) << error;
  if (!target) return {};
  target->Clear(kClear);
  Quad(*target, rect, tint, &texture);
  target->Present();
  return Pixels(*target);
}

TEST(FrameCache, EveryFrameMatchesAFreshTargetDrawingTheSameCalls) {
  std::string error;
  auto cached = CreateHeadlessBackend(kW, kH, &error);
  ASSERT_TRUE(cached) << error;
  std::vector<uint8_t> px(16 * 8 * 4);
  for (std::size_t k = 0; k < px.size(); ++k) px[k] = uint8_t(k * 7);
  auto label = Texture::FromPixels(16, 8, px);

  const std::vector<std::function<void(FrameShape&)>> steps = {
      [](FrameShape& f) { f.name = "first"; },
      [](FrameShape& f) { f.name = "the same again", f.expectUnchanged = true; },
      [](FrameShape& f) { f.name = "the UI changes", f.ui = Color::FromBytes(20, 220, 40); },
      [](FrameShape& f) { f.name = "the UI changes again", f.ui = Color::FromBytes(90, 20, 240, 128); },
      [](FrameShape& f) { f.name = "the same again", f.expectUnchanged = true; },
      [](FrameShape& f) { f.name = "an early triangle moves", f.movedTriangle = 2; },
      [](FrameShape& f) { f.name = "a late triangle moves", f.movedTriangle = 30; },
      [](FrameShape& f) { f.name = "triangles move far apart", f.movedTriangle = 1, f.movedStride = 28; },
      [](FrameShape& f) { f.name = "triangles move all over", f.movedTriangle = 0, f.movedStride = 7; },
      [](FrameShape& f) { f.name = "a scaled label over the world", f.scaledLabel = true; },
      [](FrameShape& f) { f.name = "a triangle moves under its edge", f.movedTriangle = 13; },
      [](FrameShape& f) { f.name = "and back", f.movedTriangle = -1; },
      [](FrameShape& f) { f.name = "fewer calls", f.triangles = 24; },
      [](FrameShape& f) { f.name = "more calls again", f.triangles = 40; },
      [&](FrameShape& f) {
        f.name = "the label's pixels change";
        std::vector<uint8_t> other(px.size(), 180);
        label->SetImage({16, 8, other});
      },
      [](FrameShape& f) { f.name = "the UI is clipped", f.uiClipped = true; },
      [](FrameShape& f) { f.name = "the same again", f.expectUnchanged = true; },
  };
  FrameShape frame;
  for (const auto& step : steps) {
    frame.expectUnchanged = false;
    step(frame);
    Draw(*cached, frame, *label);
    cached->Present();
    EXPECT_EQ(cached->LastFrameUnchanged(), frame.expectUnchanged) << frame.name;
    auto fresh = CreateHeadlessBackend(kW, kH, &error);
    ASSERT_TRUE(fresh) << error;
    Draw(*fresh, frame, *label);
    fresh->Present();
    EXPECT_TRUE(Pixels(*cached) == Pixels(*fresh)) << frame.name;
  }
}

// SDL takes an empty clip rectangle for none at all; the backend draws nothing under one instead.
TEST(FrameCache, AnEmptyClipDrawsNothing) {
  std::string error;
  auto target = CreateHeadlessBackend(kW, kH, &error);
  ASSERT_TRUE(target) << error;
  auto label = Texture::FromPixels(16, 8, std::vector<uint8_t>(16 * 8 * 4, 255));
  const Color red = Color::FromBytes(255, 0, 0);
  for (const Rect clip : {Rect{10, 10, 0, 20}, Rect{10, 10, 20, 0}, Rect{0, 0, 0, 0}}) {
    for (int frame = 0; frame < 2; ++frame) {  // a whole frame, then one drawn from the last
      target->SetClip(std::nullopt);
      target->Clear(kClear);
      target->SetClip(clip);
      Quad(*target, {0, 0, kW, kH}, frame ? Color::FromBytes(0, 0, 255) : red);
      Tri(*target, 5, 5, red);
      Quad(*target, {8, 8, 16, 8}, Color::White(), label.get());
      target->Present();
      const Image img = target->ReadPixels();
      EXPECT_EQ(img.Pixel(15, 12), kClear) << clip.w << "x" << clip.h << " frame " << frame;
      EXPECT_EQ(img.Pixel(60, 90), kClear) << clip.w << "x" << clip.h << " frame " << frame;
    }
  }
}

// A window shoots its screenshot before presenting: pixels asked for in the middle of a frame that
// has so far repeated the last one are those of the calls made until then.
TEST(FrameCache, PixelsReadMidFrameShowTheCallsMadeSoFar) {
  std::string error;
  auto cached = CreateHeadlessBackend(kW, kH, &error), fresh = CreateHeadlessBackend(kW, kH, &error);
  ASSERT_TRUE(cached && fresh) << error;
  auto label = Texture::FromPixels(16, 8, std::vector<uint8_t>(16 * 8 * 4, 255));
  const FrameShape full{"full"};
  for (int k = 0; k < 3; ++k) {
    Draw(*cached, full, *label);
    cached->Present();
  }
  cached->SetClip(std::nullopt);
  cached->Clear(kClear);
  for (int k = 0; k < 20; ++k)
    Tri(*cached, float(k % 6) * 15, float(k / 6) * 12, Color::FromBytes(uint8_t(60 + k * 4), uint8_t(200 - k * 3), 90));
  const auto mid = Pixels(*cached);
  fresh->SetClip(std::nullopt);
  fresh->Clear(kClear);
  for (int k = 0; k < 20; ++k)
    Tri(*fresh, float(k % 6) * 15, float(k / 6) * 12, Color::FromBytes(uint8_t(60 + k * 4), uint8_t(200 - k * 3), 90));
  EXPECT_TRUE(mid == Pixels(*fresh));
}

}  // namespace

// Text is kept as one colour at varying opacity: drawn as it is, tinted, blitted or scaled, such a
// texture leaves exactly the pixels of the RGBA texture it stands for.
TEST(FrameCache, AMaskTextureDrawsAsItsRgbaTwin) {
  constexpr int w = 16, h = 8;
  const Color tone = Color::FromBytes(250, 200, 40);
  std::vector<uint8_t> alpha(w * h), rgba(w * h * 4);
  for (int k = 0; k < w * h; ++k) {
    alpha[k] = uint8_t(k * 37);
    const uint8_t px[4] = {250, 200, 40, alpha[k]};
    std::memcpy(&rgba[k * 4], px, 4);
  }
  auto mask = Texture::FromMask(w, h, tone, alpha), twin = Texture::FromPixels(w, h, rgba);
  ASSERT_TRUE(mask && twin);
  EXPECT_EQ(mask->width(), w);
  EXPECT_TRUE(mask->image().rgba == rgba);
  EXPECT_EQ(Texture::FromMask(w, h, tone, std::vector<uint8_t>(w * h - 1)), nullptr);

  struct Case {
    const char* what;
    Rect rect;
    Color tint;
  };
  for (const Case& c : {Case{"as it is", {5, 5, w, h}, Color::White()},
                        Case{"tinted", {5, 5, w, h}, Color::FromBytes(90, 255, 160, 200)},
                        Case{"scaled and tinted", {3, 4, 37, 23}, Color::FromBytes(255, 255, 255, 160)}}) {
    EXPECT_TRUE(DrawnOnce(*mask, c.rect, c.tint) == DrawnOnce(*twin, c.rect, c.tint)) << c.what;
  }
}

// Sprites keep their PNG bytes and spell the pixels out again for each upload: drawn as they are or
// tinted, and asked for, those pixels are the decoded PNG's, halved as the texture limit said when
// the texture was made, not as it says later. Bytes that do not decode whole are refused with why.
TEST(FrameCache, APngTextureDrawsAsItsDecodedPixels) {
  Image source{7, 5, std::vector<uint8_t>(7 * 5 * 4)};
  for (std::size_t k = 0; k < source.rgba.size(); ++k) source.rgba[k] = uint8_t(k * 53 + k / 4 * 11);
  const auto png = EncodePng(source);
  ASSERT_TRUE(png);
  const auto decoded = DecodePng(*png);
  ASSERT_TRUE(decoded);
  for (int limit : {0, 1}) {
    SCOPED_TRACE(limit);
    QualitySettings::SetMasterTextureLimit(limit);
    const auto texture = Texture::FromPng(*png);
    QualitySettings::SetMasterTextureLimit(2 - limit);
    ASSERT_TRUE(texture);
    const Image expected = QualitySettings::ReduceForLimit(*decoded, limit);
    const auto twin = Texture::FromImage(expected);
    EXPECT_EQ(texture->width(), expected.width);
    EXPECT_EQ(texture->height(), expected.height);
    EXPECT_EQ(texture->rgba(), nullptr) << "the decoded pixels are not kept";
    for (const char* which : {"the pixels decoded at creation", "decoded again"}) {
      std::vector<uint8_t> copied;
      texture->CopyRgba(copied);
      EXPECT_TRUE(copied == expected.rgba) << which;
    }
    for (Color tint : {Color::White(), Color::FromBytes(90, 255, 160, 200)})
      EXPECT_TRUE(DrawnOnce(*texture, {3, 4, 37, 23}, tint) == DrawnOnce(*twin, {3, 4, 37, 23}, tint));
    EXPECT_TRUE(texture->image().rgba == expected.rgba);
  }
  ResetQualityState();

  std::string lying("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29);
  lying += std::string(68, '\0');
  struct Bad {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;  // a fragment of the reason
  };
  for (const Bad& c : {Bad{"garbage", std::vector<uint8_t>(300, 0xA5), "not a PNG"},
                       Bad{"a header claiming 20000 x 20000", {lying.begin(), lying.end()}, "20000 x 20000"},
                       Bad{"cut short", {png->begin(), png->begin() + png->size() / 2}, ""}}) {
    std::string error;
    EXPECT_EQ(Texture::FromPng(c.bytes, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}
