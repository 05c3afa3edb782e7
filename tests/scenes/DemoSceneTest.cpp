// The demo scene played headless through the real runtime: what is drawn is what the scene holds,
// and scripted input drives its widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/ScratchFolder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Slider.h"

namespace {

using enginetest::ScratchFolder;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const engine::Image& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels in a band that differ clearly from the band's first pixel (the background behind text).
int InkIn(const engine::Image& image, int x0, int y0, int x1, int y1) {
  const Rgb background = PixelAt(image, x0, y0);
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!Near(PixelAt(image, x, y), background, 40)) ++ink;
  return ink;
}

struct DemoRun : ::testing::Test {
  ScratchFolder work;
  std::ostringstream out, err;
  std::unique_ptr<app::Runtime> runtime;
  engine::Image before, after;

  void SetUp() override {
    // Canvas pixels: the Toggle panel button sits at (270, 1160), the slider's handle at (540, 1300).
    const auto script = work.Write("demo.script",
                                   "frames 3\n"
                                   "screenshot " + (work / "before.png").string() + "\n"
                                   "tap 270 1160\n"
                                   "drag 540 1300 800 1300 8\n"
                                   "frames 30\n"
                                   "screenshot " + (work / "after.png").string() + "\n"
                                   "quit\n");
    app::Options options;
    options.headless = true;
    options.dataDir = (work / "data").string();
    options.assetsDir = ISOPAINT_SOURCE_ASSETS;
    options.scene = "Demo";
    options.script = script.string();
    runtime = std::make_unique<app::Runtime>(options, out, err);
    ASSERT_EQ(runtime->Start(), 0) << err.str();
    ASSERT_EQ(runtime->Loop(), 0) << err.str();
    std::string error;
    auto b = engine::LoadPng((work / "before.png").string(), &error);
    auto a = engine::LoadPng((work / "after.png").string(), &error);
    ASSERT_TRUE(b && a) << error;
    before = std::move(*b);
    after = std::move(*a);
  }
};

TEST_F(DemoRun, TrianglesShowTheirMaterialAtTheirCentres) {
  // The scene lays the grid out as 10 x 10 cells of √3/2 x 1/2 world units under a camera of
  // orthographic size 8 (120 canvas pixels a unit), top row centred 6.5 units up; materials cycle
  // through top, left, right, clear by (i + 2j) mod 4.
  const Rgb shades[] = {{0xEE, 0xE3, 0xCB}, {0xC0, 0x71, 0x4F}, {0x4E, 0x3B, 0x57}};
  const float h = std::sqrt(3.f) / 2.f;
  int probed = 0;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      const int material = (i + 2 * j) % 4;
      if (material == 3) continue;  // clear: a faint tint of the background
      const bool pointsRight = (i + j) % 2 == 0;
      const float x = -5 * h + h / 2 + j * h + (pointsRight ? -h / 6 : h / 6);  // the centroid
      const float y = 6.5f - 0.5f * i;
      const Rgb got = PixelAt(before, int(std::lround(540 + 120 * x)), int(std::lround(960 - 120 * y)));
      EXPECT_TRUE(Near(got, shades[material])) << "cell " << i << "," << j << " drew " << got.r << "," << got.g << ","
                                               << got.b;
      ++probed;
    }
  }
  EXPECT_EQ(probed, 75);
}

TEST_F(DemoRun, LabelsInThreeScriptsAreDrawn) {
  // English, Russian and Chinese lines of the greeting, 90 canvas pixels apart.
  for (int line = 0; line < 3; ++line) {
    const int top = 808 + 90 * line;
    EXPECT_GT(InkIn(before, 140, top, 940, top + 80), 1500) << "line " << line;
  }
}

TEST_F(DemoRun, AClickOpensThePanelAndADragMovesTheSlider) {
  // The panel covers the greeting once the animator has faded it in.
  EXPECT_FALSE(Near(PixelAt(before, 540, 1000), PixelAt(after, 540, 1000), 10));
  EXPECT_TRUE(Near(PixelAt(before, 540, 100), PixelAt(after, 540, 100)));  // the grid above is untouched

  auto* slider = runtime->engine().FindPath("Canvas/Slider")->GetComponent<engine::ui::Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_GT(slider->value, 7.f);  // from 5 at the centre, dragged about 29% of the track to the right
  EXPECT_TRUE(Near(PixelAt(after, 700, 1300), {0xE9, 0xB4, 0x4C}));   // the fill has reached it
  EXPECT_FALSE(Near(PixelAt(before, 700, 1300), {0xE9, 0xB4, 0x4C}));
}

}  // namespace
