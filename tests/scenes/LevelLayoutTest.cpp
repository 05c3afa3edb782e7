// The level screen in portrait and landscape, probed from its resolved rectangles while playing,
// with the goal enlarged, after a win and under the service windows: nothing outside the canvas,
// no two controls over each other.
#include <gtest/gtest.h>

#include <string>

#include "LayoutProbe.h"
#include "engine/core/Engine.h"

namespace {

struct Screen {
  const char* name;
  const char* then;   // played after the level is open
  const char* open;   // an object switched on after the play (a window no script can call up), or ""
  const char* shows;  // a control of the screen meant, so another screen cannot pass
};

constexpr const char* kLevel = "pref tutorialComplete 1\nframes 30\nclick Canvas/Pages/Content/Page0/Item1\nframes 60\n";

const Screen kScreens[] = {
    {"playing", "tapcell 4 4\nframes 5\n", "", "Canvas/Tools/UndoButton"},
    {"goal", "click Canvas/PreviewPanel/Place\nframes 30\n", "", "Canvas/GoalZoom/Cover"},
    {"won", "solve\nframes 150\n", "", "Canvas/WinPanel/Box/NextButton"},
    {"nointernet", "message NoInternet ShowMessage\nframes 5\n", "", "Canvas/NoInternet/Window/Box/Ok"},
    // Shown only once an interstitial is ready after a 90 s grace: switched on here.
    {"interstitial", "", "Canvas/Interstitial/Window", "Canvas/Interstitial/Window/Box/Cancel"},
};

// ProbeScreen's run, with the object switched on and a few frames drawn before the probe.
layoutprobe::Probe Play(engine::Vec2 window, const Screen& screen) {
  const std::string script = std::string(kLevel) + screen.then;
  if (!*screen.open) return layoutprobe::ProbeScreen(window, script);
  return layoutprobe::ProbeScreen(window, script, {}, {}, [&screen](engine::Engine& engine) {
    engine::GameObject* opened = engine.FindPath(screen.open);
    if (!opened) {
      ADD_FAILURE() << "no " << screen.open;
      return;
    }
    opened->SetActive(true);
    for (int k = 0; k < 30; ++k) engine.Step();
  });
}

class LevelLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(LevelLayout, NothingLeavesTheCanvasNorOverlaps) {
  for (const engine::Vec2 window : layoutprobe::kBothOrientations) {
    SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
    const auto probe = Play(window, GetParam());
    EXPECT_EQ(probe.canvas, window);  // the level has a landscape layout: the canvas takes the window's shape
    EXPECT_GE(probe.controls.size(), 10u) << probe.log;
    EXPECT_TRUE(layoutprobe::Find(probe, GetParam().shows)) << GetParam().shows << " is not shown";
    EXPECT_TRUE(probe.problems.empty()) << layoutprobe::Lines(probe.problems);
  }
}

INSTANTIATE_TEST_SUITE_P(Level, LevelLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
