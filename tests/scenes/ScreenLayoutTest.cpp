// Every screen of the menu scene, the bonus pack's and the tutorial, in portrait and landscape,
// probed for layout from its resolved rectangles: nothing outside the canvas, no two controls over
// each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LayoutProbe.h"

namespace {

struct Screen {
  const char* name;
  const char* script;
  std::size_t atLeast;  // controls the probe must see, so an empty screen cannot pass
  const char* shows;    // one of them: the screen is the one meant
  std::function<void(app::Options&)> configure = {};
  std::vector<std::string> ignored = {};
};

// The tutorial's hands point at controls, and its prompt strip covers the hint, both on purpose.
const std::vector<std::string> kTutorialOverlays = {"Canvas/TutorialLayer/Hand", "Canvas/TutorialLayer/MoveHand/Spot",
                                                    "Canvas/TutorialLayer/ZoomHand/Spot", "Canvas/Hint"};

// From the loading screen of the bonus pack (its download cache in the play's own folder).
void FromContentLoading(app::Options& o) {
  o.scene = "ContentLoading";
  o.cacheDir = o.dataDir + "/cache";
}

const Screen kScreens[] = {
    {"menu", "pref tutorialComplete 1\nframes 40\n", 20, "Canvas/Pages/Content/Page0/Item12"},
    {"settings", "pref tutorialComplete 1\nframes 40\nclick Canvas/SettingsButton\nframes 40\n", 30, "Canvas/Settings/Box/Languages/LangNB"},
    {"quit", "pref tutorialComplete 1\nframes 40\nclick Canvas/ExitButton\nframes 40\n", 5, "Canvas/Quit/Box/Leave"},
    {"start", "frames 3\nexpect scene.name Start\n", 3, "Canvas/ProgressText", [](app::Options& o) { o.scene = "Start"; }},
    {"content_loading", "pref tutorialComplete 1\nexpect scene.name ContentLoading\n", 1, "Canvas/Logo",
     FromContentLoading},
    {"menu_with_bonus", "pref tutorialComplete 1\nuntil scene.name Menu 10\nframes 30\n", 20, "Canvas/BonusButton",
     FromContentLoading},
    {"bonus_menu", "pref tutorialComplete 1\nuntil scene.name Menu 10\nframes 30\nclick Canvas/BonusButton\n"
                   "until scene.name BonusMenu 10\nframes 30\n", 8, "Canvas/Pages/Content/Page0/Item6", FromContentLoading},
    // The first launch's tutorial: picking the first shade, painting its cells, moving the grid.
    {"tutorial_pick", "frames 45\nexpect tutorial.isRun true\n", 10, "Canvas/TutorialLayer/SkipButton", {},
     kTutorialOverlays},
    {"tutorial_paint", "frames 45\nclick Canvas/Shades/TopButton\nframes 20\n", 10,
     "Canvas/TutorialLayer/Masks/MaskGridTop/PromptStrip/Prompt", {}, kTutorialOverlays},
    {"tutorial_move", "frames 45\nclick Canvas/Shades/TopButton\ntapcell 4 5\ntapcell 4 6\n"
                      "click Canvas/Shades/LeftButton\ntapcell 5 5\ntapcell 6 5\nclick Canvas/Shades/RightButton\n"
                      "tapcell 5 6\ntapcell 6 6\nframes 25\nexpect tutorial.isInit3 true\n", 10,
     "Canvas/TutorialLayer/MoveHand/PromptStrip/Prompt", {}, kTutorialOverlays},
    {"no_internet", "pref tutorialComplete 1\nframes 40\nmessage NoInternet ShowMessage\nframes 10\n", 3, "Canvas/NoInternet/Window/Box/Ok"},
};

class ScreenLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenLayout, NothingLeavesTheCanvasNorOverlaps) {
  for (const engine::Vec2 window : layoutprobe::kBothOrientations) {
    SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
    const auto probe = layoutprobe::ProbeScreen(window, GetParam().script, GetParam().ignored, GetParam().configure);
    EXPECT_EQ(probe.canvas, window);  // the screen has a layout for this shape
    EXPECT_GE(probe.controls.size(), GetParam().atLeast);
    EXPECT_NE(layoutprobe::Find(probe, GetParam().shows), nullptr) << GetParam().shows;
    EXPECT_TRUE(probe.problems.empty()) << layoutprobe::Lines(probe.problems);
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, ScreenLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
