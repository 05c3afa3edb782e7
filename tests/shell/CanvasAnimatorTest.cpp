// The canvas animator forwards parameters to the state machine and reports screen animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellScene.h"
#include "engine/LogCapture.h"
#include "shell/CanvasAnimator.h"

namespace {

using shell::CanvasAnimator;
using Strings = std::vector<std::string>;

// The animator's state starts and ends reach RunAnimation and EndAnimation through scene wiring.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
    {"type": "Animator", "controller": {
       "parameters": {"levelRun": "trigger", "previewOn": false},
       "states": {"Idle": {}, "LevelRun": {"duration": 0.5}},
       "transitions": [{"from": "Idle", "to": "LevelRun", "trigger": "levelRun"},
                       {"from": "LevelRun", "to": "Idle", "exitTime": true}]},
     "stateStarted": [{"target": "Canvas", "component": "CanvasAnimator", "call": "RunAnimation"}],
     "stateEnded": [{"target": "Canvas", "component": "CanvasAnimator", "call": "EndAnimation"}]},
    {"type": "CanvasAnimator"}]}]})";

class CanvasAnimation : public shelltest::ShellScene {
 protected:
  void SetUp() override {
    Load(kScene);
    canvas = CanvasAnimator::Instance(engine);
    ASSERT_NE(canvas, nullptr);
    animator = Get<engine::Animator>("Canvas");
    canvas->runAnimation.Connect([this](const std::string& n) { reported.push_back("run " + n); });
    canvas->endAnimation.Connect([this](const std::string& n) { reported.push_back("end " + n); });
  }

  CanvasAnimator* canvas = nullptr;
  engine::Animator* animator = nullptr;
  Strings reported;
};

}  // namespace

TEST_F(CanvasAnimation, ForwardsBoolsAndTriggersToTheAnimatorOnItsObject) {
  canvas->SetBool("previewOn", true);
  EXPECT_TRUE(animator->GetBool("previewOn"));
  canvas->SetBool("previewOn", false);
  EXPECT_FALSE(animator->GetBool("previewOn"));
  canvas->SetTrigger("levelRun");
  EXPECT_TRUE(animator->IsTriggerSet("levelRun"));
}

TEST_F(CanvasAnimation, ReportsTheStartAndEndOfEachAnimationByName) {
  // Idle lasts no time: it began when the scene loaded and ends in the first frame.
  Frames(1);
  EXPECT_EQ(reported, (Strings{"end Idle"}));
  reported.clear();

  canvas->SetTrigger("levelRun");
  Frames(1);
  EXPECT_EQ(reported, (Strings{"run LevelRun"}));
  Frames(28);  // half a second of state time, counted from the frame that entered it
  EXPECT_EQ(reported, (Strings{"run LevelRun"}));
  Frames(3);
  EXPECT_EQ(reported, (Strings{"run LevelRun", "end LevelRun", "run Idle", "end Idle"}));

  // Animation events may also call the operations directly.
  reported.clear();
  canvas->RunAnimation("custom");
  canvas->EndAnimation("custom");
  EXPECT_EQ(reported, (Strings{"run custom", "end custom"}));
}

TEST(CanvasAnimatorLookup, UsesTheReferencedAnimatorAndStaysInItsEngine) {
  engine::Engine first;
  engine::Animator* remote = first.CreateObject("Machine")->AddComponent<engine::Animator>();
  engine::AnimatorController controller;
  controller.parameters.push_back({"on", false, false});
  controller.states.push_back({"Idle", 0, engine::Ease::Linear, {}});
  remote->SetController(controller);
  auto* canvas = first.CreateObject("Canvas")->AddComponent<CanvasAnimator>();
  canvas->animator = remote;
  ASSERT_EQ(CanvasAnimator::Instance(first), canvas);
  canvas->SetBool("on", true);
  EXPECT_TRUE(remote->GetBool("on"));

  engine::Engine second;
  EXPECT_EQ(CanvasAnimator::Instance(second), nullptr) << "the stored instance belongs to another engine";

  // Without an animator anywhere, forwarding is a warning, once.
  auto* bare = second.CreateObject("Bare")->AddComponent<CanvasAnimator>();
  enginetest::LogCapture log;
  bare->SetBool("on", true);
  bare->SetTrigger("go");
  EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
}
