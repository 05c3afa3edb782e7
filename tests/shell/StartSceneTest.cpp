// The start scene's countdown and intro on a build list of boot, start and next scene, with the
// advertising layer on a recording bridge and a fixed 0.1 s clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ShellTypes.h"
#include "shell/StartAnimManager.h"
#include "shell/StartSceneManager.h"

namespace {

using shell::StartSceneManager;

// Runs the start scene from JSON inside a four-entry build list and watches when it leaves for the
// next entry, what its displays show and how often the recording bridge is asked for an
// interstitial. Start() builds and loads the scene at index 1, and Until() then steps the 0.1 s
// clock to a given game time or until the scene has been left. Its small tolerance keeps rounding
// in the summed steps from costing an extra frame. The displays can be read only while the start
// scene is loaded.
class StartSceneTest : public adstest::AdsTest {
 protected:
  // The types must be registered before Start(), since the scene text names its components by
  // type.
  void SetUp() override {
    AdsTest::SetUp();
    engine::ui::RegisterUiTypes();
    shell::RegisterShellTypes();
  }

  // The start scene with a manager carrying `settings` (JSON members) and its three displays.
  void Start(const std::string& settings, const std::string& intro = R"("car": {"object": "Car"},
      "roll_0": {"object": "Roll0"}, "roll_1": {"object": "Roll1"})") {
    // Settings are spliced in as raw JSON members, and the comma is added only when there are
    // some, because a trailing comma would not be valid JSON. The intro argument replaces the
    // whole default set of pieces, not single entries.
    const std::string json = R"({"objects": [
      {"name": "Start", "components": [{"type": "StartSceneManager", "progressSlider": {"object": "Bar"},
        "progressText": {"object": "Percent"}, "progressTimer": {"object": "Countdown"},
        "isShowProgressSlider": true, "isShowProgressText": true, "isShowProgressTimer": true)" +
                             (settings.empty() ? "" : ", " + settings) + R"(}]},
      {"name": "Bar", "rect": {}, "components": [{"type": "Image"}]},
      {"name": "Percent", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Countdown", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "Intro", "components": [{"type": "StartAnimManager", )" + intro + R"(}]},
      {"name": "Car", "rect": {}}, {"name": "Roll0", "rect": {}}, {"name": "Roll1", "rect": {}}]})";
    // The loader holds its own copy of the JSON, so it does not depend on this function's local
    // string. "After" stands behind "Menu" to catch a double advance: going on twice would end at
    // index 3 instead of 2.
    engine.SetBuildList({{"SceneCustomCode", "", [](engine::Engine&) {}},
                         {"Start", "", [json](engine::Engine& e) { ASSERT_TRUE(engine::LoadSceneText(e, "start.json", json)); }},
                         {"Menu", "", [](engine::Engine&) {}},
                         {"After", "", [](engine::Engine&) {}}});
    ASSERT_TRUE(engine.LoadSceneNow(1));
  }
  // Frames until `seconds` of game time have passed since the scene started.
  void Until(double seconds) {
    while (engine.activeScene().buildIndex == 1 && engine.time().timeSinceLevelLoad + 1e-6 < seconds) engine.Step();
  }
  std::string Text(const char* path) { return engine.FindPath(path)->GetComponent<engine::ui::Text>()->text; }
  float Fill() { return engine.FindPath("Bar")->GetComponent<engine::ui::Image>()->fillAmount; }
  int Scene() const { return engine.activeScene().buildIndex; }
  // Counts since the bridge's call list was last cleared, not since the scene was loaded.
  int Shown() const { return bridge->Count("ShowInterstitial"); }
};

TEST_F(StartSceneTest, CountsDownInStepsOfGameTimeThenAsksOnceForTheInterstitialAndGoesOn) {
  Start("");
  engine.Step();
  EXPECT_EQ(Text("Countdown"), "Application will be launched in 20");
  EXPECT_EQ(Text("Percent"), "LOADING 0%");
  struct Sample {
    double at;
    const char* countdown;
    const char* percent;
  };
  // 24 s from 0 to 1: the countdown shows 20 - trunc(20 v); the percentage trunc(100 v).
  const Sample samples[] = {{3.0, "Application will be launched in 18", "LOADING 12%"},
                            {7.3, "Application will be launched in 14", "LOADING 30%"},
                            {17.85, "Application will be launched in 6", "LOADING 74%"}};
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    Until(s.at);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(Text("Countdown"), s.countdown);
    EXPECT_EQ(Text("Percent"), s.percent);
    // The tolerance of 0.01 is 0.24 s of the 24 s run, which covers the frame that lands just
    // after the asked time.
    EXPECT_NEAR(Fill(), s.at / 24.0, 0.01);
  }
  EXPECT_EQ(Shown(), 0);
  // Time stands still at scale 0: the countdown does too.
  engine.time().timeScale = 0;
  // At normal speed these 50 frames would be 5 s and carry the countdown well past 18 s.
  for (int i = 0; i < 50; ++i) engine.Step();
  EXPECT_EQ(Scene(), 1);
  engine.time().timeScale = 1;
  // One frame from 17.9 s reaches 18 s, where 20 - trunc(20 * 0.75) = 5. The limit of five frames
  // leaves room for rounding but still fails if the scene stays.
  for (int i = 0; i < 5 && Scene() == 1; ++i) engine.Step();  // 18 s: five steps would remain
  EXPECT_EQ(Shown(), 1);
  engine.Step();
  EXPECT_EQ(Scene(), 2);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(StartSceneTest, SwitchesAndThresholdsDecideWhenTheSceneGoesOn) {
  struct Case {
    const char* name;
    const char* settings;
    double leavesBy;  // game seconds
    int interstitials;
  };
  // The countdown goes on once its value is below the threshold: 25 is already above the starting
  // 20, while 0 is never undercut and leaves it to the end of the 24 s run. The 24.2 s allow two
  // frames beyond that end.
  const Case cases[] = {
      {"test: at once, no countdown, no interstitial", R"("test": true)", 0.1, 0},
      {"a threshold above the start value: the first step goes on", R"("timeShowInterstitial": 25)", 0.1, 1},
      {"threshold 0: the countdown never drops below it; the end goes on, once", R"("timeShowInterstitial": 0)", 24.2, 1},
      {"a negative threshold: the same", R"("timeShowInterstitial": -3)", 24.2, 1},
      {"no steps at all: the end at once", R"("totalTime": 0, "timeShowInterstitial": 0)", 0.2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine and bridge are shared by the cases, so old calls must go before the next count.
    bridge->calls.clear();
    Start(c.settings);
    // The long cases are also checked half a second early, at 23.7 s, to prove that they don't
    // leave too soon. For the short ones that moment would lie before the scene's start.
    if (c.leavesBy > 1) {
      Until(c.leavesBy - 0.5);
      EXPECT_EQ(Scene(), 1);
    }
    Until(c.leavesBy);
    for (int i = 0; i < 2; ++i) engine.Step();
    EXPECT_EQ(Scene(), 2);
    EXPECT_EQ(Shown(), c.interstitials);
    engine.Step();
    EXPECT_EQ(Scene(), 2) << "went on twice";
  }
}

TEST_F(StartSceneTest, TheIntroPutsMovesAndTurnsItsPiecesToTheirEnds) {
  // With 1000 s the countdown is only about 1% through when the intro ends, so it can't change the
  // scene under the checks.
  Start(R"("totalTime": 1000)");
  auto at = [&](const char* path) { return engine.FindPath(path)->rect()->anchoredPosition; };
  auto yaw = [&](const char* path) { return engine.FindPath(path)->transform.localEulerAngles.y; };
  Until(3.8);  // the first run is over and the first roll turned
  EXPECT_NEAR(at("Car").x, -5.5f, 1e-4f);
  EXPECT_NEAR(at("Car").y, 5.6f, 1e-4f);
  // The angle is expected as -90, not as the equal 270, so the value must be kept as it was set
  // and not wrapped into 0 to 360.
  EXPECT_NEAR(yaw("Roll0"), -90.f, 1e-3f);
  EXPECT_NEAR(yaw("Roll1"), 0.f, 1e-3f);
  Until(10.6);
  EXPECT_NEAR(at("Car").x, 2.f, 1e-4f);
  EXPECT_NEAR(at("Car").y, 2.8f, 1e-4f);
  EXPECT_NEAR(yaw("Roll1"), -90.f, 1e-3f);
  EXPECT_TRUE(engine.FindObjectOfType<shell::StartAnimManager>()->finished());
}

TEST_F(StartSceneTest, AnIntroWithoutItsPiecesWarnsAndKeepsItsTime) {
  Start(R"("totalTime": 1000)", R"("car": {"object": "Car"})");
  Until(10.6);
  const auto warnings = log.Of(engine::LogType::Warning);
  // Two pieces are absent but one warning covers both. The assertion also guards the index on the
  // next line.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("StartAnimManager on \"Intro\": car, roll_0 and roll_1 should be set"));
  // The intro still finishes by 10.6 s and the car still reaches its end at x = 2, so absent rolls
  // skip only their own turns.
  EXPECT_TRUE(engine.FindObjectOfType<shell::StartAnimManager>()->finished());
  EXPECT_NEAR(engine.FindPath("Car")->rect()->anchoredPosition.x, 2.f, 1e-4f);
}

}  // namespace
