// The mouse and keyboard controls, driven through the real input path by script commands.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputCommands.h"
#include "app/Script.h"
#include "engine/InputTestScene.h"
#include "engine/ui/Selectable.h"
#include "puzzle/DesktopControls.h"
#include "puzzle/TouchState.h"

namespace {

using namespace engine;

// Runs text scripts through the command parser and the engine's frame loop and checks what the
// desktop controls make of the key, drag and wheel input. SetUp registers the input commands,
// creates the touch gates and the controls, and hooks recorders to the buttons and to the move and
// zoom events. Run parses a script, steps the engine until the script wants no more frames, and
// expects an empty error stream. The tests then compare the recorded clicks, movement and zoom,
// which add up until a test resets them.
class DesktopControlsTest : public inputtest::InputScene {
 protected:
  void SetUp() override {
    InputScene::SetUp();
    app::RegisterInputCommands(commands);
    touch = engine.CreateObject("Touch")->AddComponent<puzzle::TouchState>();
    touch->activeMove = touch->activeZoom = true;
    controls = engine.CreateObject("Desktop")->AddComponent<puzzle::DesktopControls>();
    controls->touchState = touch;
    controls->undoButton = AddButton("undo");
    controls->redoButton = AddButton("redo");
    for (const char* name : {"top", "left", "right", "clear"}) controls->colorButtons.push_back(AddButton(name));
    controls->moveEvent.Connect([this](Vec2 d) { moved += d; });
    controls->zoomEvent.Connect([this](float v) { zoomed += v; });
  }

  ui::Button* AddButton(const std::string& name) {
    auto* b = engine.CreateObject(name)->AddComponent<ui::Button>();
    // The name is captured by copy, because the parameter refers to a string that is gone when a
    // click arrives later.
    b->onClick.Connect([this, name] { clicks.push_back(name); });
    return b;
  }

  void Run(const std::string& text) {
    std::string error;
    auto script = app::ParseScript(text, "test.script", commands, error);
    // A failed ASSERT leaves Run but not the calling test, so the test's own expectations still
    // run after a parse error.
    ASSERT_TRUE(script) << error;
    std::ostringstream out, err;
    app::ScriptRunner runner(std::move(*script), engine, app::DumpProviders::Global(), out, err);
    while (runner.WantsFrame()) engine.Step();
    EXPECT_EQ(err.str(), "");
  }

  app::ScriptCommands commands;
  puzzle::TouchState* touch = nullptr;
  puzzle::DesktopControls* controls = nullptr;
  std::vector<std::string> clicks;
  Vec2 moved{};
  float zoomed = 0;
};

TEST_F(DesktopControlsTest, KeysPressTheirButtons) {
  struct Case { const char* keys; std::vector<std::string> clicked; };
  const Case cases[] = {
      {"ctrl+z", {"undo"}},
      {"ctrl+shift+z", {"redo"}},
      {"ctrl+y", {"redo"}},
      {"z", {}},
      {"1\nkey 2\nkey 3\nkey 4", {"top", "left", "right", "clear"}},
      {"ctrl+1\nkey 5", {}},
  };
  for (const auto& c : cases) {
    clicks.clear();
    // The prefix covers the first key of a case; later keys bring their own command after a
    // newline, so "1\nkey 2" runs as two commands.
    Run(std::string("key ") + c.keys + "\n");
    EXPECT_EQ(clicks, c.clicked) << c.keys;
  }
}

TEST_F(DesktopControlsTest, AButtonThatAPressCouldNotReachIsNotPressed) {
  // Index 1 is "left", the button of key 2, so of the three keys pressed below just key 3 gets
  // through, as "right".
  controls->colorButtons[1]->interactable = false;  // as the tutorial blocks a shade
  controls->undoButton->gameObject().SetActive(false);
  Run("key 2\nkey ctrl+z\nkey 3\n");
  EXPECT_EQ(clicks, (std::vector<std::string>{"right"}));
}

TEST_F(DesktopControlsTest, RightDragMovesAndWheelZoomsThroughTheirEvents) {
  Run("rdrag 300 900 500 800 4\nwheel 2\nwheel -1\n");
  // Screen pixels: the test screen is the canvas itself.
  EXPECT_NEAR(moved.x, 200, 0.5f);
  EXPECT_NEAR(moved.y, -100, 0.5f);
  // Two steps up and one down leave one step, so the sum equals wheelStep.
  EXPECT_FLOAT_EQ(zoomed, controls->wheelStep);
}

TEST_F(DesktopControlsTest, GatesHoldAsForFingers) {
  struct Case { const char* what; std::function<void()> close; bool moves, zooms, keys; };
  GameObject* panel = engine.CreateObject("WinPanel");
  panel->SetActive(false);
  controls->blockers = {panel};
  // The order matters: the reset after a case restores the gates, the panel and the dispatcher but
  // does not remove the added target, so that case stands last.
  const Case cases[] = {
      {"moving off", [&] { touch->activeMove = false; }, false, true, true},
      {"zooming off", [&] { touch->activeZoom = false; }, true, false, true},
      {"a blocker shown", [&] { panel->SetActive(true); }, false, false, false},
      {"input switched off", [&] { dispatcher->SetEnabled(false); }, false, false, false},
      {"a drag that starts on a control", [&] { AddTarget("Control", {300, 900}); }, false, true, true},
  };
  for (const auto& c : cases) {
    c.close();
    moved = {};
    zoomed = 0;
    clicks.clear();
    Run("rdrag 300 900 500 800 4\nwheel 1\nkey 1\n");
    EXPECT_EQ(moved.x != 0, c.moves) << c.what;
    EXPECT_EQ(zoomed != 0, c.zooms) << c.what;
    EXPECT_EQ(!clicks.empty(), c.keys) << c.what;
    touch->activeMove = touch->activeZoom = true;
    panel->SetActive(false);
    dispatcher->SetEnabled(true);
  }
}

}  // namespace
