// Every shipped level is won in the real level scene by painting its figure through the player's
// input (colour buttons, taps on cells), a page of the menu at a time: its first level picked from
// the menu, the rest reached through the win panel's next-level button, as a player going through
// the game would. The last level ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Runtime.h"
#include "engine/ScratchFolder.h"

namespace {

constexpr int kPerPage = 12;

// Every level file shipped, so that a level added later is played too.
int ShippedLevels() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ISOPAINT_SOURCE_ASSETS) / "resources" / "Levels"))
    count += entry.is_regular_file();
  return count;
}
const int kLevels = ShippedLevels();

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsWonByPaintingItsFigureOneAfterAnother) {
  const int page = GetParam(), first = page * kPerPage + 1;  // TRAIN sits outside the pages
  const int last = std::min(kLevels, (page + 1) * kPerPage);
  std::string script = "pref tutorialComplete 1\n";
  for (int n = 1; n < first; ++n) script += "pref level_ready_" + std::to_string(n) + " 1\n";
  // The menu opens on the page of the level to play next.
  script += "frames 3\n";
  script += "click Canvas/Pages/Content/Page" + std::to_string(page) + "/Item" + std::to_string(first) + "\nframes 45\n";
  for (int n = first; n <= last; ++n) {
    const std::string number = std::to_string(n);
    script += "expect scene.name scene\n"
              "expect level.numberLevel " + number + "\n"
              "solve\n"
              "frames 1\n"
              "expect win.isWin true\n"
              "expect prefs.level_ready_" + number + " 1\n"
              "frames 60\n";
    if (n < last) script += "click Canvas/WinPanel/Box/NextButton\nframes 45\n";
  }
  if (last == kLevels) script += "expect panels.completePanel true\n";
  script += "quit\n";

  enginetest::ScratchFolder work;
  app::Options options;
  options.headless = true;
  options.size = app::WindowSize{270, 480};  // a small frame: the pictures are not looked at here
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  options.script = work.Write("page.script", script).string();
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  ASSERT_EQ(runtime.Start(), 0) << err.str();
  EXPECT_EQ(runtime.Loop(), 0) << err.str();
}

INSTANTIATE_TEST_SUITE_P(MenuPages, EveryLevel, ::testing::Range(0, (kLevels + kPerPage - 1) / kPerPage));

}  // namespace
