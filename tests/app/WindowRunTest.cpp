// A windowed run, on SDL's dummy video driver (tests/DummyDrivers.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Runtime.h"
#include "engine/ScratchFolder.h"

namespace {

TEST(WindowRun, AScreenshotTakenRightBeforeQuitIsStillWritten) {
  // A window keeps no frame after presenting, so the picture is taken at the end of the next
  // frame; quitting in between must not lose it.
  enginetest::ScratchFolder work;
  const auto shot = work / "last.png";
  const auto script = work.Write("shot.script", "frames 2\nscreenshot " + shot.string() + "\nquit\n");
  app::Options options;
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  options.scene = "Demo";
  options.script = script.string();
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  ASSERT_EQ(runtime.Start(), 0) << err.str();
  ASSERT_EQ(runtime.Loop(), 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
