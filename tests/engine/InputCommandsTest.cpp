// The script's input commands go through the same path as a person's input.
#include <sstream>

#include "InputTestScene.h"
#include "app/InputCommands.h"
#include "app/Script.h"
#include "engine/render/Texture.h"
#include "ScratchFolder.h"

namespace inputtest {
namespace {

// Half the reference size, so canvas coordinates of commands must be mapped to be right.
class ScriptedInput : public InputScene {
 protected:
  // Every script in these tests is parsed against this one command table, so the commands have to
  // be registered before the first Run or ParseError.
  ScriptedInput() : InputScene(540, 960) { app::RegisterInputCommands(commands); }

  // Runs the script to its end; returns what it wrote on err.
  std::string Run(const std::string& text) {
    std::string error;
    auto script = app::ParseScript(text, "test.script", commands, error);
    EXPECT_TRUE(script) << error;
    // Returning the parse error makes a caller that expects an empty string fail with the reason.
    if (!script) return error;
    std::ostringstream out, err;
    app::ScriptRunner runner(std::move(*script), engine, app::DumpProviders::Global(), out, err);
    while (runner.WantsFrame()) engine.Step();
    // Only the error stream is returned; what the script wrote to out is dropped.
    return err.str();
  }
  std::string ParseError(const std::string& text) {
    std::string error;
    EXPECT_FALSE(app::ParseScript(text, "test.script", commands, error));
    return error;
  }
  // Gives pointer events a receiver where a test adds no target. It shares the fixture's log, and
  // the engine owns the recorder, so the returned pointer is borrowed.
  Recorder* AddFallback() {
    auto* r = engine.CreateObject("Touch")->AddComponent<Recorder>();
    r->log = &log;
    dispatcher->AddFallbackHandler(r);
    return r;
  }

  app::ScriptCommands commands;
};

TEST_F(ScriptedInput, TapReachesTheHandlerUnderTheCanvasPoint) {
  AddTarget("A", {540, 960});
  AddTarget("B", {200, 300});
  EXPECT_EQ(Run("tap 200 300\ntap 540 960\n"), "");
  EXPECT_EQ(log, (Log{"B:down 0", "B:up 0", "B:click 0", "A:down 0", "A:up 0", "A:click 0"}));
}

// The 180 units from x 450 to 630 are split into 4 steps of 45, giving moves to 495, 540, 585 and
// 630. The log ends with enddrag and has no click, although the pointer comes up over the same
// target.
TEST_F(ScriptedInput, DragMovesOneStepAFrame) {
  auto* a = AddTarget("A", {540, 960});
  const auto frame0 = engine.time().frameCount;
  EXPECT_EQ(Run("drag 450 960 630 960 4\n"), "");
  EXPECT_EQ(log, (Log{"A:down 0", "A:begindrag 0", "A:drag 0", "A:drag 0", "A:drag 0", "A:drag 0", "A:up 0",
                      "A:enddrag 0"}));
  EXPECT_EQ(engine.time().frameCount - frame0, 6);  // down, 4 moves, up
  ASSERT_EQ(a->drags.size(), 4u);
  EXPECT_NEAR(a->drags.back().canvasPosition.x, 630, 0.5f);
  EXPECT_NEAR(a->drags.back().canvasDelta.x, 45, 0.5f);
}

TEST_F(ScriptedInput, PinchSpreadsTwoFingersAboutTheCentre) {
  auto* touch = AddFallback();
  struct Probe : Component {
    Input* input = nullptr;
    int maxFingers = 0;
    // Sampled on every frame, since both fingers are already lifted by the time Run returns.
    void Update() override { maxFingers = std::max(maxFingers, input->touchCount()); }
  };
  auto* probe = engine.CreateObject("Probe")->AddComponent<Probe>();
  probe->input = input;
  EXPECT_EQ(Run("pinch 540 960 200 600 5\n"), "");
  EXPECT_EQ(probe->maxFingers, 2);
  EXPECT_EQ(input->touchCount(), 0);
  Vec2 last[2];
  // Later drags overwrite earlier ones, leaving each finger's final position. The pointer id is
  // the index, so the two fingers have to be 0 and 1.
  for (const auto& d : touch->drags) last[d.pointerId] = d.canvasPosition;
  // The last two numbers before the step count are distances between the fingers, 200 growing to
  // 600. Half of 600 on each side of x 540 gives 240 and 840.
  EXPECT_NEAR(last[0].x, 240, 1);
  EXPECT_NEAR(last[1].x, 840, 1);
  EXPECT_NEAR(last[0].y, 960, 1);
}

TEST_F(ScriptedInput, PanMovesBothFingersTogether) {
  auto* touch = AddFallback();
  EXPECT_EQ(Run("pan 300 500 500 900 4\n"), "");
  ASSERT_EQ(touch->drags.size(), 8u);  // two fingers, four steps
  for (const auto& d : touch->drags) {
    // From (300, 500) to (500, 900) in 4 steps is 50 across and 100 down per step, and both
    // fingers have to move by the same amount.
    EXPECT_NEAR(d.canvasDelta.x, 50, 1);
    EXPECT_NEAR(d.canvasDelta.y, 100, 1);
  }
}

TEST_F(ScriptedInput, KeyComboIsPressedOnOneFrameAndReleasedOnTheNext) {
  struct Probe : Component {
    Input* input = nullptr;
    std::vector<std::string> seen;
    void Update() override {
      // Control is looked up on the very frame z goes down, so a modifier pressed a frame late
      // would be recorded as plain "z".
      if (input->GetKeyDown(KeyForChar('z')))
        seen.push_back(input->GetKey(KeyCode::LeftControl) ? "ctrl+z" : "z");
      if (input->GetKeyUp(KeyForChar('z'))) seen.push_back("z up");
      if (input->GetKeyDown(KeyCode::Escape)) seen.push_back("escape");
      if (input->GetKeyDown(KeyCode::BackQuote)) seen.push_back("backquote");
    }
  };
  auto* probe = engine.CreateObject("Probe")->AddComponent<Probe>();
  probe->input = input;
  EXPECT_EQ(Run("key ctrl+z\nkey escape\nkey backquote\n"), "");
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"ctrl+z", "z up", "escape", "backquote"}));
  EXPECT_FALSE(input->GetKey(KeyCode::LeftControl));
}

TEST_F(ScriptedInput, RightDragAndWheelReachTheMouseStateAndNoFinger) {
  struct Probe : Component {
    Input* input = nullptr;
    std::vector<Vec2> heldAt;  // canvas points, each frame the right button is held
    float wheel = 0;
    int wheelFrames = 0, fingers = 0;
    void Update() override {
      // The mouse position is in screen pixels; doubling it gives canvas units because this target
      // is half the canvas size.
      if (input->GetMouseButton(MouseButton::Right)) heldAt.push_back(input->mousePosition() * 2.f);
      if (input->GetMouseButton(MouseButton::Middle)) ADD_FAILURE() << "middle button held";
      if (input->wheelDelta() != 0) ++wheelFrames;
      wheel += input->wheelDelta();
      fingers = std::max(fingers, input->touchCount());
    }
  };
  // With this handler in place a stray pointer event would show up in the log, which gives the
  // check for an empty log its meaning.
  AddFallback();
  auto* probe = engine.CreateObject("Probe")->AddComponent<Probe>();
  probe->input = input;
  EXPECT_EQ(Run("rdrag 100 200 300 400 4\nwheel 2\nwheel -0.5\n"), "");
  ASSERT_EQ(probe->heldAt.size(), 5u);  // the press frame and four moves; released on the last
  EXPECT_NEAR(probe->heldAt.front().x, 100, 1);
  // The third held frame comes after two of the four moves, each 50 down: 200 + 2 * 50 = 300.
  EXPECT_NEAR(probe->heldAt[2].y, 300, 1);
  EXPECT_NEAR(probe->heldAt.back().x, 300, 1);
  EXPECT_FALSE(input->GetMouseButton(MouseButton::Right));
  EXPECT_FLOAT_EQ(probe->wheel, 1.5f);
  EXPECT_EQ(probe->wheelFrames, 2);  // each turn is read in one frame only
  EXPECT_EQ(probe->fingers, 0);
  EXPECT_TRUE(log.empty());  // the right button is no pointer: nothing was pressed or dragged
}

// Focus and pause take the platform's way: queued, and told at the start of the next frame, before
// its updates; so a script that ends on one still has it delivered.
TEST_F(ScriptedInput, FocusAndPauseArriveAtTheStartOfAFrameAsThePlatformsDo) {
  struct Probe : Component {
    std::vector<std::string> seen;
    void Update() override { Note("update"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus gained" : "focus lost"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause on" : "pause off"); }
    // Tags each entry with the frame it arrived in, so the comparison covers both the order within
    // a frame and the frame itself.
    void Note(const std::string& what) { seen.push_back(what + " " + std::to_string(engine().time().frameCount)); }
  };
  auto* probe = engine.CreateObject("Probe")->AddComponent<Probe>();
  // Gets the probe's first frame out of the way, so the log and the base frame f start from a
  // settled state.
  engine.Step();
  probe->seen.clear();
  const auto f = engine.time().frameCount;
  auto at = [f](const char* what, int64_t frame) { return std::string(what) + " " + std::to_string(f + frame); };

  // Each command takes one frame, so the four arrive in frames f + 1 to f + 4.
  EXPECT_EQ(Run("focus lost\npause on\npause off\nfocus gained\n"), "");
  // Pushes a real SDL event past the script. It has to show up in frame f + 5 ahead of that
  // frame's update, just as the scripted ones did.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  engine.Step();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{at("focus lost", 1), at("update", 1), at("pause on", 2), at("update", 2),
                                                   at("pause off", 3), at("update", 3), at("focus gained", 4),
                                                   at("update", 4), at("focus lost", 5), at("update", 5)}));
}

TEST_F(ScriptedInput, ScreenshotWritesTheLastFrame) {
  const enginetest::ScratchFolder dir;
  const std::string file = (dir / "shot.png").string();
  // Set before the script runs, so the single frame it draws is the first in this colour and the
  // file has to hold that frame.
  renderer->settings().clearColor = Color::FromBytes(1, 2, 3);
  EXPECT_EQ(Run("frames 1\nscreenshot " + file + "\n"), "");
  std::string error;
  auto img = LoadPng(file, &error);
  ASSERT_TRUE(img) << error;
  EXPECT_EQ(img->width, 540);
  EXPECT_EQ(img->height, 960);
  EXPECT_EQ(img->Pixel(10, 10), Color::FromBytes(1, 2, 3));
  // The line parses, since Run itself expects that; the failure to write appears only when the
  // command runs, and is reported on the error stream.
  EXPECT_NE(Run("screenshot " + (dir / "missing-folder/x.png").string() + "\n"), "");
}

// Covers missing, non-numeric and zero-step arguments and unknown words. The refusal comes from
// ParseScript, before a runner exists, so no part of a bad script is played.
TEST_F(ScriptedInput, BadArgumentsAreRefusedWhenParsed) {
  for (const char* line : {"tap 1", "tap a 2", "drag 1 2 3", "drag 1 2 3 4 0", "pinch 1 2 3 4 x", "key banana",
                           "key ctrl+", "focus maybe", "pause 1", "wheel", "wheel up", "rdrag 1 2 3", "rdrag 1 2 3 4 0"})
    EXPECT_NE(ParseError(std::string(line) + "\n"), "") << line;
}

}  // namespace
}  // namespace inputtest
