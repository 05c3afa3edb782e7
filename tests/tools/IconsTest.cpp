// The shipped icons: exactly what the icon painter draws, on a transparent background with
// antialiased edges, and the cube shows the three face shades where an isometric cube has them.
#include <gtest/gtest.h>

#include <filesystem>

#include "icons/Icons.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

// Drawn once for all the tests: the painter is slow in a debug build.
const std::vector<icons::NamedIcon>& Drawn() {
  static const auto drawn = icons::DrawIcons();
  return drawn;
}

fs::path Shipped(const std::string& name) {
  return fs::path(ISOPAINT_SOURCE_ASSETS) / "resources" / "Image" / (name + ".png");
}

TEST(Icons, ShippedFilesAreWhatThePainterDraws) {
  for (const auto& icon : Drawn()) {
    SCOPED_TRACE(icon.name);
    std::string error;
    const auto file = engine::LoadPng(Shipped(icon.name).string(), &error);
    ASSERT_TRUE(file) << error << " (run isopaint_icons assets/resources/Image)";
    EXPECT_EQ(file->width, icon.image.width);
    EXPECT_EQ(file->height, icon.image.height);
    EXPECT_TRUE(file->rgba == icon.image.rgba) << "the shipped icon is stale";
  }
}

TEST(Icons, TransparentAroundWithSoftEdgesAndASolidCore) {
  for (const auto& icon : Drawn()) {
    SCOPED_TRACE(icon.name);
    const auto& im = icon.image;
    const int last = im.width - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) EXPECT_EQ(im.Pixel(x, y).A8(), 0);
    int opaque = 0, partial = 0;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        const int a = im.Pixel(x, y).A8();
        opaque += a == 255;
        partial += a > 0 && a < 255;
      }
    EXPECT_GT(opaque, im.width * im.height / 20);  // a real drawing, not a speck
    EXPECT_GT(partial, im.width / 2);              // supersampled edges, not a hard staircase
  }
}

TEST(Icons, CubeFacesInTheirShades) {
  engine::Image cube;
  for (const auto& icon : Drawn())
    if (icon.name == "cube") cube = icon.image;
  ASSERT_FALSE(cube.empty());
  const int s = cube.width;
  struct Probe {
    double x, y;
    uint8_t r, g, b;
  } probes[] = {
      {0.50, 0.27, 0xF3, 0xEA, 0xDA},  // top face, above the centre
      {0.30, 0.62, 0xC0, 0x8A, 0x5B},  // left face
      {0.70, 0.62, 0x70, 0x5E, 0x9C},  // right face, the level's right shade
  };
  for (const auto& p : probes) {
    const auto c = cube.Pixel(int(p.x * s), int(p.y * s));
    EXPECT_EQ(c.A8(), 255);
    EXPECT_NEAR(c.R8(), p.r, 2) << p.x << "," << p.y;
    EXPECT_NEAR(c.G8(), p.g, 2) << p.x << "," << p.y;
    EXPECT_NEAR(c.B8(), p.b, 2) << p.x << "," << p.y;
  }
  // A hexagon, not a square: the bounding box's corners stay empty.
  EXPECT_EQ(cube.Pixel(int(0.08 * s), int(0.08 * s)).A8(), 0);
  EXPECT_EQ(cube.Pixel(int(0.92 * s), int(0.92 * s)).A8(), 0);
}

}  // namespace
