// On a screen of another shape than the canvas, the game's bars take its background colour.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Runtime.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ScratchFolder.h"

namespace {

TEST(ScreenBars, TakeTheGamesBackgroundOnAWideScreen) {
  enginetest::ScratchFolder work;
  app::Options options;
  options.headless = true;
  options.size = app::WindowSize{1600, 900};
  options.frames = 10;
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  ASSERT_EQ(runtime.Start(), 0) << err.str();
  ASSERT_EQ(runtime.Loop(), 0) << err.str();
  auto* renderer = runtime.engine().GetSystem<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  // The canvas is 506 pixels wide in the middle; the pillarbox bars are left and right of it.
  for (int x : {20, 1580}) {
    const engine::Color c = renderer->ReadPixel(x, 450);
    EXPECT_EQ(c.R8(), 0x1E) << x;
    EXPECT_EQ(c.G8(), 0x25) << x;
    EXPECT_EQ(c.B8(), 0x30) << x;
  }
}

}  // namespace
