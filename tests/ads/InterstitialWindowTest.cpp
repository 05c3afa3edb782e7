// The window offered before an interstitial: its scheduler's grace time, its readiness countdown,
// its two buttons and the focus watcher, on a recording bridge and a fixed 0.1 s clock (game and
// real time advance together unless the time scale is 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Ad.h"
#include "ads/AdsFixture.h"
#include "ads/ShowInterstitialManager.h"
#include "engine/AddressOpener.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationTypes.h"
#include "localization/Words.h"
#include "puzzle/WinState.h"
#include "shell/ShellTypes.h"

namespace {

using ads::InterstitialContainer_Timer;
using ads::ShowInterstitialManager;

// The parts of the window; each flag leaves one out.
struct Parts {
  // False leaves ShowInterstitialManager out of the host; the window and its buttons are still
  // there, but nothing is left to show or hide it.
  bool scheduler = true;
  // False leaves out InterstitialContainer_Timer, the readiness countdown.
  bool countdown = true;
  // Pasted into the scene's JSON unescaped, so it must hold no quote or backslash.
  std::string url = "https://isopaint.example/pro";
};

class InterstitialWindowTest : public adstest::AdsTest {
 protected:
  // The base SetUp comes first because it installs the bridge written to at the end. The types are
  // registered before a scene is built, since the scene text names its components by type. The
  // headless opener lets the tests read the opened addresses back through OpenedAddresses.
  void SetUp() override {
    AdsTest::SetUp();
    engine::ui::RegisterUiTypes();
    shell::RegisterShellTypes();
    localization::RegisterLocalizationTypes();
    ads::RegisterAdsTypes();
    engine::AttachAddressOpener(engine, /*headless=*/true);
    // Ready by default; a test about the opposite case switches it off itself.
    bridge->interstitialReady = true;
  }

  // Builds the scene and loads it in place of the current one. A test may call it again for a
  // fresh set of components, while the engine, the bridge's record and the log carry on. The
  // ASSERT here leaves only this function, not the test that called it.
  void Game(const Parts& parts = {}) {
    // Present whatever the flags say, so the optional components can each begin with a comma.
    std::string host = R"({"type": "InterstitialContainer_FocusManager"})";
    if (parts.scheduler)
      host += R"(, {"type": "ShowInterstitialManager", "window": {"object": "Host/Window"}, "urlProVersionIOS": ")" + parts.url + "\"}";
    if (parts.countdown) host += R"(, {"type": "InterstitialContainer_Timer"})";
    // The window starts inactive inside an active host, so the components on the host run while it
    // is hidden. The references are paths from the root, so renaming an object means changing
    // them, and the paths in Shown and Press, as well.
    const std::string json = R"({"objects": [{"name": "Host", "components": [)" + host + R"(], "children": [
      {"name": "Window", "active": false, "components": [{"type": "InterstitialContainerLocalization",
        "textText": {"object": "Host/Window/Question"}, "getProText": {"object": "Host/Window/GetPro"},
        "cancelText": {"object": "Host/Window/Cancel"}}], "children": [
        {"name": "Question", "rect": {}, "components": [{"type": "Text"}]},
        {"name": "GetPro", "rect": {}, "components": [{"type": "Text"}, {"type": "Button"}, {"type": "InterstitialContainer_GetPro"}]},
        {"name": "Cancel", "rect": {}, "components": [{"type": "Text"}, {"type": "Button"}, {"type": "InterstitialContainer_Close"}]}]}]}]})";
    // The text is captured by copy because the engine keeps this function in its build list after
    // Game has returned.
    engine.SetBuildList({{"Game", "", [json](engine::Engine& e) { ASSERT_TRUE(engine::LoadSceneText(e, "game.json", json)); }}});
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // Gives the new components their first frame. It also counts as 0.1 s, which the times in the
    // tests include.
    engine.Step();
  }
  // Adding 0.5 rounds to the nearest step, so a product just under a whole number does not lose
  // one: 0.8 s is 8 steps and 59.5 s is 595.
  void Seconds(double s) {
    for (int i = 0; i < int(s * 10 + 0.5); ++i) engine.Step();
  }
  // Looked up on each use, because Game replaces the component; do not keep the pointer across a
  // call to Game.
  ShowInterstitialManager* Manager() { return ShowInterstitialManager::Instance(engine); }
  InterstitialContainer_Timer* Countdown() { return InterstitialContainer_Timer::Instance(engine); }
  // Reads the window's own flag, which is enough because its host is active.
  bool Shown() { return engine.FindPath("Host/Window")->activeSelf(); }
  // Raises the click directly, with no pointer input and no check that the window is visible. The
  // name must be a child of the window that has a Button.
  void Press(const char* button) {
    engine.FindPath(std::string("Host/Window/") + button)->GetComponent<engine::ui::Button>()->onClick.Raise();
  }
  // Covers everything since the test began, so the count keeps growing across several calls to
  // Game.
  std::vector<std::string> Warnings() { return log.Of(engine::LogType::Warning); }
};

TEST_F(InterstitialWindowTest, AWinOffersTheWindowOneGameSecondLaterOnlyPastTheGraceTimeAndWhenReady) {
  Game();
  ASSERT_TRUE(puzzle::WinState::showWindowHook());
  // A win at 60 s: a second later the window stays hidden, the grace time is not over.
  Seconds(60);
  // The argument is the delay in seconds of game time between the win and the offer.
  puzzle::WinState::showWindowHook()(1.0);
  Seconds(1.5);
  EXPECT_FALSE(Shown());
  // The first frame, the 60 s and the 1.5 s make 61.6 s, which leaves 28.4 s of a 90 s grace time.
  EXPECT_NEAR(Manager()->graceLeft(), 90 - 61.6, 0.2);
  // Now 91.6 s have passed, so the grace time is over.
  Seconds(30);
  EXPECT_TRUE(Manager()->isInit);
  EXPECT_FALSE(Shown()) << "nothing offers it by itself";

  // Past the grace: shown one second of game time after the win, which stands still at scale 0.
  puzzle::WinState::showWindowHook()(1.0);
  // Five real seconds pass without moving the delay. After that, 0.8 s is just short of the one
  // second and 0.3 s more, 1.1 s together, is just past it.
  engine.time().timeScale = 0;
  Seconds(5);
  EXPECT_FALSE(Shown());
  engine.time().timeScale = 1;
  Seconds(0.8);
  EXPECT_FALSE(Shown());
  Seconds(0.3);
  EXPECT_TRUE(Shown());

  // Without an interstitial ready the window stays hidden.
  Manager()->HideWindow();
  // The grace time is already over, so readiness is the only thing left that can hold the window
  // back.
  bridge->interstitialReady = false;
  puzzle::WinState::showWindowHook()(1.0);
  Seconds(1.5);
  EXPECT_FALSE(Shown());
}

TEST_F(InterstitialWindowTest, CancelShowsTheInterstitialAndItsCloseRestartsTheCountdown) {
  Game();
  // With the first frame this is 60.6 s, just past the 60 s countdown.
  Seconds(60.5);
  EXPECT_TRUE(Countdown()->IsReady());
  // Brings the total to 90.6 s, past the grace time.
  Seconds(30);
  Manager()->ShowWindow();
  // The window has only just become active; a frame passes before its labels are read.
  engine.Step();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(engine.FindPath("Host/Window/Cancel")->GetComponent<engine::ui::Text>()->text, "Cancel");
  EXPECT_EQ(engine.FindPath("Host/Window/GetPro")->GetComponent<engine::ui::Text>()->text, "Get Pro");

  Press("Cancel");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(bridge->Count("ShowInterstitial"), 1);
  // Showing the interstitial ends the readiness, and it stays off until the close event below
  // starts the countdown again.
  EXPECT_FALSE(Countdown()->IsReady());
  EXPECT_TRUE(engine::OpenedAddresses(engine).empty());

  // The close: the countdown starts again and is ready 60 s of real time later.
  ads::continueOnAdEvents(R"({"bannerType":"interstitial","event":"closed"})", false);
  // The two waits bracket the 60 s: still not ready at 59.5 s, ready at 60.5 s.
  Seconds(59.5);
  EXPECT_FALSE(Countdown()->IsReady());
  Seconds(1);
  EXPECT_TRUE(Countdown()->IsReady());
}

TEST_F(InterstitialWindowTest, GetProOpensTheAddressThroughTheOpenerAndAsksForNoInterstitial) {
  struct Case {
    const char* url;
    std::vector<std::string> opened;
  };
  // Only the https address reaches the opener. The file address, the text starting with a dash and
  // the empty one open nothing, yet the button still closes the window.
  const Case cases[] = {{"https://isopaint.example/pro", {"https://isopaint.example/pro"}},
                        {"file:///etc/passwd", {}},
                        {"-x https://isopaint.example", {}},
                        {"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The engine's list grows over the cases, so each case compares only the entries added after
    // this count.
    const std::size_t before = engine::OpenedAddresses(engine).size();
    Game({.url = c.url});
    // Each case builds a new scheduler, so each waits past the 90 s again.
    Seconds(91);
    Manager()->ShowWindow();
    engine.Step();
    ASSERT_TRUE(Shown());
    Press("GetPro");
    EXPECT_FALSE(Shown());
    const std::vector<std::string> opened = engine::OpenedAddresses(engine);
    EXPECT_EQ(std::vector<std::string>(opened.begin() + long(before), opened.end()), c.opened);
    // The bridge is the same for all the cases, so the zero covers the earlier ones too.
    EXPECT_EQ(bridge->Count("ShowInterstitial"), 0);
  }
}

TEST_F(InterstitialWindowTest, LosingFocusOrPausingOffersTheWindowPastTheGrace) {
  Game();
  // Only the first frame has passed, so the grace time still blocks the offer.
  engine.NotifyFocus(false);
  EXPECT_FALSE(Shown());
  Seconds(91);
  engine.NotifyFocus(true);
  engine.NotifyPause(false);
  EXPECT_FALSE(Shown()) << "regaining focus and resuming offer nothing";
  engine.NotifyPause(true);
  // No Step comes in between: the window is shown within the notification itself.
  EXPECT_TRUE(Shown());
  Manager()->HideWindow();
  // Shown again at once, so neither showing nor hiding the window starts a new grace time.
  engine.NotifyFocus(false);
  EXPECT_TRUE(Shown());
}

TEST_F(InterstitialWindowTest, MissingPartsWarnAndAreSkipped) {
  // No countdown: Cancel and the close still work, each with a warning.
  Game({.countdown = false});
  Seconds(91);
  Manager()->ShowWindow();
  engine.Step();
  Press("Cancel");
  EXPECT_EQ(bridge->Count("ShowInterstitial"), 1);
  ads::continueOnAdEvents(R"({"bannerType":"interstitial","event":"closed"})", false);
  auto warnings = Warnings();
  // An ASSERT, because the lines below index into the list. The first warning comes from Cancel,
  // the second from the close event.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("no InterstitialContainer_Timer in the scene; ShowInterstitial skips the countdown"), std::string::npos);
  EXPECT_NE(warnings[1].find("no InterstitialContainer_Timer in the scene; the close skips the countdown"), std::string::npos);

  // No scheduler: the buttons, the focus watcher and a win offer nothing and say so.
  Game({.scheduler = false});
  EXPECT_FALSE(puzzle::WinState::showWindowHook()) << "the gone scheduler took its hook with it";
  // Nothing in this scene can show the window, so the test activates it by hand and gives its
  // components a frame before pressing.
  engine.FindPath("Host/Window")->SetActive(true);
  engine.Step();
  Press("GetPro");
  Press("Cancel");
  engine.NotifyFocus(false);
  warnings = Warnings();
  // The two from the first half plus one each for GetPro, Cancel and the lost focus, in that
  // order.
  ASSERT_EQ(warnings.size(), 5u);
  EXPECT_NE(warnings[2].find("no ShowInterstitialManager in the scene"), std::string::npos);
  EXPECT_NE(warnings[4].find("InterstitialContainer_FocusManager"), std::string::npos);
  // Still the one call from the first half; Cancel without a scheduler asks the bridge for
  // nothing.
  EXPECT_EQ(bridge->Count("ShowInterstitial"), 1);
  EXPECT_TRUE(engine::OpenedAddresses(engine).empty());
}

TEST_F(InterstitialWindowTest, TheButtonPulseGrowsRestsShrinksAndRestsInRealTime) {
  const std::string json = R"({"objects": [{"name": "Pulse", "components": [{"type": "InterstitialContainer_ScaleBut",
    "minScale": [1, 1, 1], "maxScale": [2, 2, 1], "toMinScaleTime": 0.5, "toMaxScaleTime": 1}]}]})";
  engine.SetBuildList({{"Game", "", [json](engine::Engine& e) { ASSERT_TRUE(engine::LoadSceneText(e, "pulse.json", json)); }}});
  ASSERT_TRUE(engine.LoadSceneNow(0));
  engine.time().timeScale = 0;  // real time: the pulse goes on
  // A reference to the live value, so each read below sees the current frame. It is valid only
  // while the scene keeps this object.
  const engine::Vec3& scale = engine.FindPath("Pulse")->transform.localScale;
  struct Sample {
    double at;
    float x;
  };
  // grows 0..1 s (from 1, where it starts), rests 1..2, shrinks 2..2.5, rests 2.5..3.5, grows again
  // (a tween moves on the frame it starts, a frame's 0.1 s ahead: hence the tolerance)
  const Sample samples[] = {{0.5, 1.5f}, {1.5, 2.f}, {2.2, 1.5f}, {3.0, 1.f}, {4.0, 1.5f}};
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    // Waits only for the difference from the last sample, since the clock runs on: from 1.5 to 2.2
    // is 7 steps.
    Seconds(s.at - now);
    now = s.at;
    // At 2.2 s the shrink has run 0.2 of its 0.5 s, which gives 1.6; a frame ahead it would be
    // 1.4. Both lie within 0.15 of the expected 1.5.
    EXPECT_NEAR(scale.x, s.x, 0.15f);
  }
  // Switched off halfway through growing, so a tween that kept running would change the value
  // within the next second.
  engine.FindPath("Pulse")->SetActive(false);
  const float stopped = scale.x;
  Seconds(1);
  EXPECT_EQ(scale.x, stopped);
}

TEST_F(InterstitialWindowTest, TheWindowSpeaksThePlayersLanguage) {
  // Set before the scene is built, so the window finds the language in place when it fills its
  // labels. The choice is process-wide, hence the Reset at the end.
  localization::Words::SetLocalization("DE");
  Game();
  Seconds(91);
  Manager()->ShowWindow();
  engine.Step();
  EXPECT_EQ(engine.FindPath("Host/Window/GetPro")->GetComponent<engine::ui::Text>()->text, "Pro holen");
  EXPECT_EQ(engine.FindPath("Host/Window/Question")->GetComponent<engine::ui::Text>()->text,
            "Hast du genug von all der Werbung? Möchtest du sie jetzt sofort entfernen?");
  localization::Words::Reset();
}

}  // namespace
