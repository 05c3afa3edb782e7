// Screen-aligned rectangles and unscaled textures on the headless target: which pixels a fill
// covers, that a texture lands texel for texel (also through a y-up transform, as UI draws), tints,
// and the frame's clear colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "ScratchFolder.h"

using namespace engine;

namespace {

constexpr int kSize = 64;
constexpr Color kBackground = Color::FromBytes(10, 20, 30);
constexpr Color kInk = Color::FromBytes(200, 120, 40);

// A y-up transform like a canvas's: local y = 0 is the bottom row.
constexpr Affine2 kFlipY{1, 0, 0, 0, -1, float(kSize)};

class Drawn final : public IDrawable {
 public:
  std::function<void(DrawContext&)> draw;
  void Draw(DrawContext& context) override {
    if (draw) draw(context);
  }
};

// A 64 x 64 canvas on a 64 x 64 target: canvas pixels are screen pixels.
class RectScene : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto backend = CreateHeadlessBackend(kSize, kSize, &error);
    ASSERT_TRUE(backend) << error;
    RendererSettings s;
    s.canvasSize = {float(kSize), float(kSize)};
    s.clearColor = kBackground;
    renderer = engine.AddSystem(std::make_unique<Renderer>(std::move(backend), s));
    renderer->AddScreenDrawable(&drawn);
  }
  Image Frame(std::function<void(DrawContext&)> draw) {
    drawn.draw = std::move(draw);
    engine.Step();
    return renderer->Capture();
  }

  Engine engine;
  Renderer* renderer = nullptr;
  Drawn drawn;
};

bool Near(Color a, Color b, int tolerance) {
  return std::abs(a.R8() - b.R8()) <= tolerance && std::abs(a.G8() - b.G8()) <= tolerance &&
         std::abs(a.B8() - b.B8()) <= tolerance;
}

// Pixels of `ink` inside [x0, x1) x [y0, y1) and none outside it.
void ExpectCovers(const Image& img, Color ink, int x0, int y0, int x1, int y1, const std::string& what) {
  int wrong = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      if ((img.Pixel(x, y) == ink) != inside && wrong++ < 3)
        ADD_FAILURE() << what << ": pixel " << x << "," << y << (inside ? " not filled" : " filled");
    }
}

TEST_F(RectScene, OpaqueRectanglesCoverThePixelsTheirTrianglesDo) {
  // Screen rectangles; drawn plainly the quad is split top-left to bottom-right and SDL rounds
  // position and size down; drawn y-up it is split the other way and each edge rounds down.
  struct Case {
    Rect screen;
    bool yUp;
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {{4, 6, 20, 10}, false, 4, 6, 24, 16},
      {{4, 6, 20, 10}, true, 4, 6, 24, 16},
      {{2.5f, 3.7f, 10.6f, 4.2f}, false, 2, 3, 12, 7},
      {{2.5f, 3.7f, 10.6f, 4.2f}, true, 2, 3, 13, 7},
      {{30.25f, 40.5f, 0.5f, 9.75f}, false, 30, 40, 31, 49},
      {{-3.5f, 50.25f, 12.5f, 30}, true, 0, 50, 9, 64},
      {{0, 0, 64, 64}, false, 0, 0, 64, 64},
  };
  for (const auto& c : cases) {
    const Image img = Frame([&](DrawContext& ctx) {
      if (c.yUp) {
        ctx.SetTransform(kFlipY);
        ctx.FillRect({c.screen.x, kSize - c.screen.y - c.screen.h, c.screen.w, c.screen.h}, kInk);
      } else {
        ctx.FillRect(c.screen, kInk);
      }
    });
    ExpectCovers(img, kInk, c.x0, c.y0, c.x1, c.y1,
                 std::to_string(c.screen.x) + "," + std::to_string(c.screen.y) + (c.yUp ? " y-up" : ""));
  }
}

TEST_F(RectScene, TranslucentRectangleBlendsOverWhatIsBelow) {
  const Image img = Frame([](DrawContext& ctx) {
    ctx.FillRect({0, 0, 64, 64}, kInk);
    ctx.FillRect({8, 8, 16, 16}, Color::FromBytes(255, 255, 255, 128));
  });
  EXPECT_EQ(img.Pixel(4, 4), kInk);
  EXPECT_TRUE(Near(img.Pixel(12, 12), Color::FromBytes(228, 188, 148), 2)) << int(img.Pixel(12, 12).R8());
}

// Texel (x, y) of a 6 x 4 texture: opaque and different from every other.
Color Texel(int x, int y) { return Color::FromBytes(uint8_t(40 * x + 10), uint8_t(60 * y + 5), uint8_t(x * 4 + y + 100)); }

TextureRef Pattern() {
  Image img{6, 4, std::vector<uint8_t>(6 * 4 * 4)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const Color c = Texel(x, y);
      uint8_t* p = &img.rgba[(y * 6 + x) * 4];
      p[0] = c.R8(), p[1] = c.G8(), p[2] = c.B8(), p[3] = 255;
    }
  return Texture::FromImage(std::move(img));
}

TEST_F(RectScene, UnscaledTextureLandsTexelForTexel) {
  const TextureRef tex = Pattern();
  struct Case {
    bool yUp;
    Rect uv;
    int firstX, firstY, w, h;  // the texels shown
  };
  const Case cases[] = {
      {false, {0, 0, 1, 1}, 0, 0, 6, 4},
      {true, {0, 0, 1, 1}, 0, 0, 6, 4},
      {false, {1 / 6.f, 0.25f, 4 / 6.f, 0.5f}, 1, 1, 4, 2},
      {true, {1 / 6.f, 0.25f, 4 / 6.f, 0.5f}, 1, 1, 4, 2},
  };
  const int left = 10, top = 20;
  for (const auto& c : cases) {
    const Image img = Frame([&](DrawContext& ctx) {
      if (c.yUp) {
        // Through y-up local coordinates the picture is still drawn upright: v runs down the screen.
        ctx.SetTransform(kFlipY);
        const Vec2 pts[4] = {{float(left), float(kSize - top - c.h)}, {float(left + c.w), float(kSize - top - c.h)},
                             {float(left + c.w), float(kSize - top)}, {float(left), float(kSize - top)}};
        const Vec2 uvs[4] = {{c.uv.x, c.uv.y + c.uv.h}, {c.uv.x + c.uv.w, c.uv.y + c.uv.h}, {c.uv.x + c.uv.w, c.uv.y},
                             {c.uv.x, c.uv.y}};
        static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        ctx.DrawTriangles(pts, kQuad, Color::White(), tex.get(), uvs);
      } else {
        ctx.DrawTexture(*tex, {float(left), float(top), float(c.w), float(c.h)}, Color::White(), c.uv);
      }
    });
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (img.Pixel(left + x, top + y) != Texel(c.firstX + x, c.firstY + y) && wrong++ < 3)
          ADD_FAILURE() << (c.yUp ? "y-up" : "plain") << " uv.x " << c.uv.x << ": pixel " << x << "," << y
                        << " is not texel " << c.firstX + x << "," << c.firstY + y;
    EXPECT_EQ(img.Pixel(left - 1, top), kBackground);
    EXPECT_EQ(img.Pixel(left + c.w, top + c.h - 1), kBackground);
    EXPECT_EQ(img.Pixel(left, top + c.h), kBackground);
  }
}

// texel * tint, blended over the background by the tint's alpha.
Color Tinted(Color texel, Color tint) {
  const auto channel = [&](float t, float m, float bg) { return t * m * tint.a + bg * (1 - tint.a); };
  return {channel(texel.r, tint.r, kBackground.r), channel(texel.g, tint.g, kBackground.g),
          channel(texel.b, tint.b, kBackground.b), 1};
}

TEST_F(RectScene, TintFollowsItsColourAndTheTexturesContent) {
  const TextureRef tex = Pattern();
  const Color tints[] = {Color::FromBytes(200, 100, 50), Color::FromBytes(90, 250, 160), Color::FromBytes(255, 255, 255, 128),
                         Color::FromBytes(200, 100, 50)};
  for (const Color tint : tints) {
    const Image img = Frame([&](DrawContext& ctx) { ctx.DrawTexture(*tex, {10, 20, 6, 4}, tint); });
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        EXPECT_TRUE(Near(img.Pixel(10 + x, 20 + y), Tinted(Texel(x, y), tint), 2))
            << "tint " << int(tint.R8()) << "," << int(tint.A8()) << " texel " << x << "," << y;
  }
  // New pixels under the same tint: the tinted copy must follow.
  Image white{6, 4, std::vector<uint8_t>(6 * 4 * 4, 255)};
  tex->SetImage(std::move(white));
  const Image img = Frame([&](DrawContext& ctx) { ctx.DrawTexture(*tex, {10, 20, 6, 4}, tints[0]); });
  EXPECT_TRUE(Near(img.Pixel(12, 21), tints[0], 1));
}

TEST_F(RectScene, ClearColourShowsWhereverNothingIsDrawn) {
  auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
  cam->clear = Camera::ClearMode::SolidColor;
  cam->background = kInk;
  EXPECT_EQ(Frame({}).Pixel(32, 32), kInk);  // the camera's background fills the whole target
  cam->viewport = {0, 0, 0.5f, 1};
  const Image half = Frame({});
  EXPECT_EQ(half.Pixel(8, 32), kInk);
  EXPECT_EQ(half.Pixel(56, 32), kBackground);
  cam->SetEnabled(false);
  const Image clipped = Frame([](DrawContext& ctx) {
    ctx.PushClip({0, 0, 32, 64});
    ctx.FillRect({0, 0, 64, 64}, kInk);
  });
  EXPECT_EQ(clipped.Pixel(8, 32), kInk);
  EXPECT_EQ(clipped.Pixel(56, 32), kBackground);
  // A screenshot asked for while the frame is open is read before presenting.
  const enginetest::ScratchFolder dir;
  const std::string file = (dir / "clear.png").string();
  Frame([&](DrawContext&) { renderer->Screenshot(file); });
  std::string error;
  const auto shot = LoadPng(file, &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->Pixel(8, 32), kBackground);
}

// Shows() lets a caller skip drawing a shape: it may answer true for a shape that lands nowhere, never
// false for one that would change a pixel. Swept across each edge of a clip on a canvas scaled onto a
// smaller target, where the clip is rounded to whole screen pixels.
TEST(DrawContextShows, FalseOnlyForShapesThatChangeNoPixel) {
  constexpr int kTarget = 48;  // the 64 x 64 canvas at 0.75
  std::string error;
  auto backend = CreateHeadlessBackend(kTarget, kTarget, &error);
  ASSERT_TRUE(backend) << error;
  RendererSettings settings;
  settings.canvasSize = {float(kSize), float(kSize)};
  settings.clearColor = kBackground;
  Engine engine;
  auto* renderer = engine.AddSystem(std::make_unique<Renderer>(std::move(backend), settings));
  Drawn drawn;
  renderer->AddScreenDrawable(&drawn);
  const Rect clip{17.3f, 21.6f, 20.2f, 18.9f};
  drawn.draw = [&](DrawContext& ctx) { ctx.PushClip(clip); };
  engine.Step();
  const Image blank = renderer->Capture();

  struct Edge { const char* name; Vec2 direction; };
  const Edge edges[] = {{"left", {-1, 0}}, {"right", {1, 0}}, {"top", {0, -1}}, {"bottom", {0, 1}}};
  for (const auto& edge : edges) {
    int skipped = 0;
    for (float d = -4; d <= 8; d += 0.25f) {  // the shape's gap from the clip's edge, in canvas pixels
      // A 3 x 3 square just outside (d > 0) or across (d <= 0) the edge, given through a transform.
      const Vec2 centre = clip.Center();
      const Vec2 half{clip.w / 2 + 1.5f + d, clip.h / 2 + 1.5f + d};
      const Vec2 at{centre.x + edge.direction.x * half.x, centre.y + edge.direction.y * half.y};
      const Vec2 square[4] = {{-1.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}};
      bool shows = true;
      drawn.draw = [&](DrawContext& ctx) {
        ctx.PushClip(clip);
        ctx.SetTransform(Affine2::Translation(at));
        shows = ctx.Shows(square);
        ctx.FillTriangles(std::vector<Vec2>{square[0], square[1], square[2], square[0], square[2], square[3]}, kInk);
        ctx.SetTransform({});
      };
      engine.Step();
      if (shows) continue;
      ++skipped;
      EXPECT_EQ(renderer->Capture().rgba, blank.rgba) << edge.name << " edge, gap " << d << ": skipped but it draws";
    }
    EXPECT_GT(skipped, 0) << edge.name << " edge: nothing was ever skipped";
  }
}

}  // namespace
