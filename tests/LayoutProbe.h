// Layout probe: checks from the resolved rectangles (not from pixels) that a screen is laid out
// sanely: every shown control lies inside the canvas (and inside the scroll view that clips it),
// and no two shown controls of one screen overlap.
//
// Usage, for any scene, in both orientations:
//
//   #include "LayoutProbe.h"
//   for (const engine::Vec2 window : layoutprobe::kBothOrientations) {
//     const auto probe = layoutprobe::ProbeScreen(window, "pref tutorialComplete 1\nframes 40\n"
//                                                         "click Canvas/SettingsButton\nframes 40\n");
//     EXPECT_GE(probe.controls.size(), 20u);   // it saw the screen
//     EXPECT_TRUE(probe.problems.empty()) << layoutprobe::Lines(probe.problems);
//   }
//
// ProbeScreen plays the script headless in a window of that size (a fresh data folder; the script
// must not quit) and probes what is shown at its end (`then`, if given, runs on the engine first:
// to show what no script can open); ProbeLayout probes a running engine.
//
// A control is a shown object with a rectangle under a root canvas that carries a Selectable, a
// non-empty Text or an Image with a sprite (an icon). Two controls are compared unless one contains
// the other, or they sit in different layers: below their nearest common ancestor, a branch that
// covers that ancestor's whole rectangle and blocks the pointer over it (a panel with its dimmed
// screen, a message window) stands above its siblings by design. Controls scrolled out of their
// scroll view are not shown. `ignored` path prefixes are left out (something that points at other
// controls on purpose, such as a tutorial's hand).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace layoutprobe {

inline constexpr engine::Vec2 kPortrait{1080, 1920}, kLandscape{1920, 1080};
inline constexpr engine::Vec2 kBothOrientations[] = {kPortrait, kLandscape};

struct Control {
  std::string path;
  engine::Rect box;  // canvas pixels, y down
};

struct Probe {
  engine::Vec2 canvas;
  std::vector<Control> controls;
  std::vector<std::string> problems;  // one line each: a control outside, a pair that overlaps
  std::string log;                    // the play's output, when a script ran
};

Probe ProbeLayout(engine::Engine& engine, const std::vector<std::string>& ignored = {});

Probe ProbeScreen(engine::Vec2 window, const std::string& script, const std::vector<std::string>& ignored = {},
                  const std::function<void(app::Options&)>& configure = {},
                  const std::function<void(engine::Engine&)>& then = {});

// The box of a shown control by path, or nullptr.
const Control* Find(const Probe& probe, const std::string& path);

std::string Lines(const std::vector<std::string>& lines);

}  // namespace layoutprobe
