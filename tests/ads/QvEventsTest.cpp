// The manager over a recording bridge: start, forwards, the status sequence, the internet checker,
// the message window and the pause controller.
#include <gtest/gtest.h>

#include "ads/Ad.h"
#include "ads/AdsFixture.h"
#include "ads/Internet.h"
#include "ads/PauseController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "shell/CloseMessageBut.h"
#include "sound/ApplicationPause.h"

namespace {

using adstest::AdsTest;
using ads::QvEvents;
using adstest::kProjectNoScenes;

// Each test starts the ads manager inside a small engine, steps the engine by hand, and reads back
// what reached the native side as text lines in the bridge's call list. Library messages enter
// through engine.SendMessage or straight through the handler functions, and come out as events,
// static flags, stored preferences or engine state such as the time scale. Much of that state is
// static, so tests that run several cases rebuild the fixture for each one or reset the flags by
// hand. Order matters: the project and build type go in at the start, and later changes to the
// static settings need an engine step before their effect is checked.
std::vector<std::string> Matching(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.starts_with(prefix)) out.push_back(c);
  return out;
}

// Covers both sides of isInitPlugin: a callback given before the start is held and runs once when
// the manager is ready, while one given afterwards runs inside the call. The exact listener list
// pins the order of registration as well as the kinds.
TEST_F(AdsTest, StartRegistersTheSevenKindsInOrderRaisesEndInitOnceAndKeepsItsObject) {
  int endInit = 0;
  QvEvents::isInitPlugin([&] { ++endInit; });
  QvEvents* q = StartManager();
  ASSERT_TRUE(QvEvents::isInit);
  EXPECT_EQ(QvEvents::Instance.get(), q);
  EXPECT_EQ(q->gameObject().name(), "QvEvents");
  EXPECT_TRUE(q->gameObject().survivesSceneChange());
  EXPECT_EQ(endInit, 1);
  EXPECT_EQ(Matching(bridge->calls, "AddAdListener"),
            (std::vector<std::string>{"AddAdListener QvEvents banner", "AddAdListener QvEvents interstitial",
                                      "AddAdListener QvEvents video", "AddAdListener QvEvents rewardedVideo",
                                      "AddAdListener QvEvents sharing", "AddAdListener QvEvents internet",
                                      "AddAdListener QvEvents policy"}));
  QvEvents::isInitPlugin([&] { ++endInit; });  // after the start: at once
  EXPECT_EQ(endInit, 2);

  // A second manager removes its own object and changes nothing.
  engine::Weak<ads::QvEvents> second = engine.CreateObject("Other")->AddComponent<ads::QvEvents>();
  // The duplicate is held through a weak handle because its object is destroyed during these
  // steps; a plain pointer would dangle by the time it is compared with null.
  engine.Step();
  engine.Step();
  EXPECT_EQ(second.get(), nullptr);  // its object is gone
  EXPECT_EQ(QvEvents::Instance.get(), q);
  // Still seven, so the duplicate registered no listeners before it went. A second set would have
  // made fourteen.
  EXPECT_EQ(Matching(bridge->calls, "AddAdListener").size(), 7u);
}

TEST_F(AdsTest, MessagesReachTheHandlersByObjectName) {
  StartManager();
  ads::RegisterAdsTypes();
  // SendMessage finds its target by object name and method name, so the ads types must be
  // registered and this handler installed before the first message goes out.
  engine::Registry::Instance().InstallMessageHandler(engine);
  int impressions = 0, loaded = 0;
  const auto a = ads::Ad::Interstitial::Impression.Connect([&] { ++impressions; });
  const auto b = QvEvents::InterstitialLoadedEvent.Connect([&] { ++loaded; });
  engine.SendMessage("QvEvents", "onAdEvent", R"({"bannerType":"interstitial","event":"imp"})");
  engine.SendMessage("QvEvents", "onInterstitialLoaded", "");
  engine.SendMessage("QvEvents", "onInternetConnection", "true");
  engine.Step();
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(loaded, 1);
  // The events are static and the lambdas hold references to locals of this test, so both must be
  // disconnected before the function returns.
  ads::Ad::Interstitial::Impression.Disconnect(a);
  QvEvents::InterstitialLoadedEvent.Disconnect(b);
}

// A null scene list and an empty one mean opposite things: null lets every change after the first
// one raise, empty lets none. For Menu, Game, Levels with no list, the step into Menu is free and
// the other two raise, giving 2; with a list of only Game, the same path gives 1.
TEST_F(AdsTest, AutomaticInterstitialsFollowTheSceneRules) {
  const std::string withGame = adstest::Project(R"(["Game"])");
  // "no list": the loader pushes no scene list (the start step builds one from the configuration,
  // empty when it names no scenes).
  const struct {
    const char* name;
    std::string project;
    bool noList;
    std::vector<std::string> path;  // scenes after the boot scene
    int newScenes;
  } cases[] = {
      {"the first scene and a change away from the boot scene raise nothing", kProjectNoScenes, true, {"Menu"}, 0},
      {"with no list every later change raises", kProjectNoScenes, true, {"Menu", "Game", "Levels"}, 2},
      {"reloading the same scene raises nothing", kProjectNoScenes, true, {"Menu", "Game", "Game"}, 1},
      {"a marked scene raises nothing", kProjectNoScenes, true, {"Menu", "Marked", "Game"}, 1},
      {"a listed scene raises, another does not", withGame, false, {"Menu", "Game", "Levels"}, 1},
      {"a configuration without scenes gives an empty list", kProjectNoScenes, false, {"Menu", "Game", "Levels"}, 0},
      {"an empty list suppresses every change", adstest::Project("[]"), false, {"Menu", "Game", "Levels"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is rebuilt by hand so that each case has its own call record and static
    // settings. Without it the counts of earlier cases would add up.
    TearDown();
    SetUp();
    StartManager("SceneCustomCode", "test", c.project);
    // The settings are overwritten after the start, which has already built a list from the
    // configuration, and before the first step, so the manager sees the null list from its first
    // frame.
    if (c.noList) {
      QvEvents::customCodeEnable = true;
      QvEvents::ccAutoInterstitial = true;
      QvEvents::ccAutoInterstitialScenes = nullptr;
    }
    engine.Step();
    for (const auto& scene : c.path) Load(scene, 3);
    EXPECT_EQ(bridge->Count("NewSceneEvent"), c.newScenes);
  }
}

TEST_F(AdsTest, TimeScaleDropsAndRisesAreForwardedOnce) {
  QvEvents* q = StartManager("Menu");
  engine.Step();
  const auto run = [&](std::vector<float> scales) {
    // Clearing first makes the counts below cover one run only, while the engine and the manager
    // keep the last scale of the run before.
    bridge->calls.clear();
    for (float s : scales) {
      engine.time().timeScale = s;
      engine.Step();
    }
  };
  // Falling to 0 is the pause and leaving 0 is the resume; the value it rises to need not be 1.
  run({0.f, 0.5f});
  EXPECT_EQ(bridge->Count("PauseSceneEvent"), 1);
  EXPECT_EQ(bridge->Count("ResumeSceneEvent"), 1);
  // From 0.5 up to 1 and back to 0.5 the scale does not touch 0, so neither event is sent, yet
  // currentTimescale still follows the last value.
  run({1.f, 0.5f});
  EXPECT_EQ(bridge->Count("PauseSceneEvent") + bridge->Count("ResumeSceneEvent"), 0);
  EXPECT_EQ(q->currentTimescale, 0.5f);
}

TEST_F(AdsTest, SwitchingAutoInterstitialAtRunTimeKeepsEachForwardOnce) {
  QvEvents* q = StartManager("Menu");
  QvEvents::customCodeEnable = true;
  // Going off and on twice shows that switching off removes all five forwards and switching on
  // adds them once. The loop ends switched on, which the check after it relies on.
  for (bool on : {false, true, false, true}) {
    QvEvents::ccAutoInterstitial = on;
    engine.Step();
    EXPECT_EQ(q->forwardCount(), on ? 5 : 0);
  }
  // A forward left connected by an earlier round would show here as a second PauseSceneEvent for
  // the same drop to 0.
  bridge->calls.clear();
  engine.time().timeScale = 0;
  engine.Step();
  EXPECT_EQ(bridge->Count("PauseSceneEvent"), 1);
}

// The stored day is the whole date as one number, year then month then day. The value 359 is 25
// December as a day of the year (334 days before December plus 25); it differs from 20261225, so
// it counts as not shown today.
TEST_F(AdsTest, StartPopupOnceADayWithTheWholeDate) {
  StartManager();
  ads::InternetChecker::isInternet = true;
  QvEvents::today = [] { return 20261225; };
  const struct {
    const char* name;
    std::optional<int> stored;
    bool answer;
  } cases[] = {
      {"never shown", std::nullopt, true},
      {"shown today", 20261225, false},
      {"the same date a year ago", 20251225, true},
      {"an old day-of-year value of today", 359, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag must be cleared for each case because a refusal sets it. A positive answer leaves
    // it false: asking whether the popup may be shown does not count as showing it.
    QvEvents::shown = false;
    if (c.stored) engine.prefs().SetInt("LastStartupDay", *c.stored);
    else engine.prefs().DeleteKey("LastStartupDay");
    EXPECT_EQ(QvEvents::isShowStartPopup(), c.answer);
    EXPECT_EQ(QvEvents::shown, !c.answer);
    EXPECT_TRUE(QvEvents::ListenerReady);
  }
  // Both reasons to refuse, the flag and the stored day, are removed first, so the answer that
  // follows can only come from being offline.
  QvEvents::shown = false;
  engine.prefs().DeleteKey("LastStartupDay");
  ads::InternetChecker::isInternet = false;
  EXPECT_FALSE(QvEvents::isShowStartPopup());
  ads::InternetChecker::isInternet = true;
  // Now the device is online but the bridge refuses the listener, and that alone is enough to hold
  // back both the start popup and the exit popup.
  bridge->listenerAnswer = false;
  EXPECT_FALSE(QvEvents::isShowStartPopup());
  EXPECT_FALSE(QvEvents::isShowExitPopup());
}

// Collects the texts and end signals of a status sequence while it lives. Create it before
// SetStatusInside so nothing is missed. The handlers capture this and the events are static, so
// the destructor has to disconnect them.
struct StatusRecorder {
  std::vector<std::string> changes;
  int ends = 0;
  std::size_t a, b;
  StatusRecorder() {
    // Only the text is kept; the number passed with each change is ignored.
    a = QvEvents::ChangeStatus.Connect([this](const std::string& text, float) { changes.push_back(text); });
    b = QvEvents::EndShowStatus.Connect([this] { ++ends; });
  }
  ~StatusRecorder() {
    QvEvents::ChangeStatus.Disconnect(a);
    QvEvents::EndShowStatus.Disconnect(b);
  }
};

TEST_F(AdsTest, StatusSequenceWithoutALoadShowsEveryTextAndRecordsNothing) {
  StartManager();
  QvEvents::today = [] { return 20261225; };
  StatusRecorder statuses;
  QvEvents::SetStatusInside({"one", "two", "three"}, false);
  // a = 10 s: each wait is 5 to 10 s; 31 s of game time is past the whole sequence.
  for (int i = 0; i < 310 && statuses.ends == 0; ++i) engine.Step();
  // The first text is not announced through ChangeStatus, so three texts give two changes.
  EXPECT_EQ(statuses.changes, (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(statuses.ends, 1);
  // The two flags part ways here: firstShow records that the sequence ran, while shown and the
  // stored day stay untouched because no interstitial was loaded.
  EXPECT_TRUE(QvEvents::firstShow);
  EXPECT_FALSE(QvEvents::shown);
  EXPECT_FALSE(engine.prefs().HasKey("LastStartupDay"));
  EXPECT_EQ(bridge->Count("RemoveInterstitialListener"), 1);
  EXPECT_FALSE(QvEvents::isShowStartPopup());
  // The last text is also held for a full wait before the end signal, which is why two changes
  // take three waits: 3 times 5 s is 15 s, and at most 3 times 10 s is 30 s.
  EXPECT_GE(engine.time().time, 15.0);  // three waits of at least 5 s
}

TEST_F(AdsTest, ALoadDuringTheSequenceEndsItAtTheNextStepAndRecordsToday) {
  StartManager();
  QvEvents::today = [] { return 20261225; };
  StatusRecorder statuses;
  QvEvents::SetStatusInside({"one", "two", "three"}, false);
  // Ten steps of 0.1 s make 1 s, well short of the shortest wait of 5 s, so the sequence must
  // still be in its first wait when the load arrives.
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_EQ(statuses.ends, 0);
  QvEvents::Instance.get()->onInterstitialLoaded();
  for (int i = 0; i < 10 && statuses.ends == 0; ++i) engine.Step();  // cut short within a 0.5 s step
  EXPECT_EQ(statuses.ends, 1);
  // The load goes straight to the end signal: the remaining texts are skipped rather than run
  // through quickly.
  EXPECT_TRUE(statuses.changes.empty());
  // The default of -1 cannot be mistaken for a date, so a missing key fails the check.
  EXPECT_EQ(engine.prefs().GetInt("LastStartupDay", -1), 20261225);
  EXPECT_TRUE(QvEvents::shown);
}

TEST_F(AdsTest, AProcessedSequenceStepsQuicklyAfterALoad) {
  StartManager();
  StatusRecorder statuses;
  // With true as the second argument a load does not end the sequence; it shortens the waits that
  // remain and every text is still announced.
  QvEvents::SetStatusInside({"one", "two", "three"}, true);
  engine.Step();
  QvEvents::Instance.get()->onInterstitialLoaded();
  const double started = engine.time().time;
  for (int i = 0; i < 200 && statuses.ends == 0; ++i) engine.Step();
  EXPECT_EQ(statuses.changes, (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(statuses.ends, 1);
  EXPECT_TRUE(QvEvents::fastChange);
  // The bound is 0.5 s for the wait being cut plus two quick waits of at most 3 s, 6.5 s in all;
  // the extra 0.2 s allows for two engine steps.
  EXPECT_LE(engine.time().time - started, 6.5 + 0.2);  // two quick waits of 2 or 3 s, plus the cut one
}

TEST_F(AdsTest, ASecondSequenceStopsTheFirstAndStartsFromACleanTimer) {
  StartManager();
  StatusRecorder statuses;
  QvEvents::SetStatusInside({"a1", "a2"}, true);
  for (int i = 0; i < 20; ++i) engine.Step();  // 2 s into the first wait
  QvEvents::Instance.get()->onInterstitialLoaded();  // TokenCancel set
  QvEvents::fastChange = true;                       // as a load seen in an earlier sequence leaves it
  // Starting again must drop the running sequence and also clear what it left behind. A leftover
  // TokenCancel or fastChange would cut the new waits short.
  QvEvents::SetStatusInside({"b1", "b2", "b3"}, false);
  EXPECT_FALSE(QvEvents::fastChange);
  EXPECT_FALSE(QvEvents::TokenCancel);
  // Equality with one interval shows two things: the 2 s gathered by the first sequence are gone,
  // and the new timer takes its first step inside the SetStatusInside call.
  EXPECT_EQ(QvEvents::acum, QvEvents::deltaInterval);  // the new timer's first step only
  for (int i = 0; i < 310 && statuses.ends == 0; ++i) engine.Step();
  // The first sequence would announce "a2" if its timer were still alive beside the new one.
  EXPECT_EQ(statuses.changes, (std::vector<std::string>{"b2", "b3"}));  // nothing of the first
  EXPECT_EQ(statuses.ends, 1);
  EXPECT_GE(engine.time().time, 15.0);
}

// The waits are random within their range, so equal total times mean that a rebuilt fixture starts
// the random numbers from the same seed.
TEST_F(AdsTest, TheSeedRepeatsTheSequencesTimes) {
  std::vector<double> ends;
  for (int run = 0; run < 2; ++run) {
    TearDown();
    SetUp();
    StartManager();
    // Declared inside the loop so that it disconnects before the next round tears the fixture
    // down.
    StatusRecorder statuses;
    QvEvents::SetStatusInside({"one", "two", "three"}, false);
    const double start = engine.time().time;
    for (int i = 0; i < 310 && statuses.ends == 0; ++i) engine.Step();
    ends.push_back(engine.time().time - start);
  }
  EXPECT_NEAR(ends[0], ends[1], 1e-6);  // the same waits; only the clock's rounding differs
}

// Internet checker ------------------------------------------------------------------------------

TEST_F(AdsTest, TheCheckerCountsAsOnlineExceptWhereAReleaseLibraryAnswers) {
  const struct {
    const char* buildType;
    ads::NativeKind kind;
    bool checks;
  } cases[] = {
      {"test", ads::NativeKind::Android, false},
      {"release", ads::NativeKind::Android, true},
      {"release", ads::NativeKind::Mock, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.buildType) + (c.kind == ads::NativeKind::Mock ? " mock" : " android"));
    TearDown();
    SetUp();
    StartManager("Menu", c.buildType);
    // Install takes ownership of the new bridge, so the raw pointer is taken before the move and
    // replaces the fixture's own, which would otherwise still point at the bridge from the start.
    auto recording = std::make_unique<adstest::RecordingBridge>();
    bridge = recording.get();
    ads::NativeBridge::Install(c.kind, std::move(recording));
    // The checker is created only after the chosen kind is installed, because at its start it
    // decides from the build type and the kind whether to ask the library.
    engine.CreateObject("Checker")->AddComponent<ads::InternetChecker>();
    engine.Step();
    // Where nothing will check, the device is taken as online. Where a check runs, it counts as
    // offline until the library's first answer.
    EXPECT_EQ(ads::InternetChecker::isInternet, !c.checks);
    EXPECT_EQ(bridge->Count("StartInternetChecking '' 5"), c.checks ? 1 : 0);
    if (!c.checks) continue;
    ads::HandleInternetMessage("true");
    EXPECT_TRUE(ads::InternetChecker::isInternet);
    // Only the exact lower-case text means online; any other spelling tested here switches the
    // state back to offline.
    ads::HandleInternetMessage("TRUE");
    EXPECT_FALSE(ads::InternetChecker::isInternet);
  }
}

TEST_F(AdsTest, FiveReloadsOfASceneWithACheckerLeaveOneRepeatingCheck) {
  StartManager("Menu", "release");
  std::vector<engine::SceneEntry> scenes = engine.buildList();
  // The setup function runs on each load, so every visit to the scene creates a new checker while
  // the old one goes away with the old scene.
  scenes.push_back({"Checked", "", [](engine::Engine& e) { e.CreateObject("Checker")->AddComponent<ads::InternetChecker>(); }});
  engine.SetBuildList(scenes);
  for (int i = 0; i < 5; ++i) {
    Load("Checked", 2);
    // Starts minus stops is the number of checks still running. After the fifth load that is 5
    // starts and 4 stops.
    const int running = bridge->Count("StartInternetChecking '' 5") - bridge->Count("StopInternetChecking");
    EXPECT_EQ(running, 1);
    EXPECT_TRUE(ads::InternetChecker::repeatingCheck());
  }
  EXPECT_EQ(bridge->Count("StartInternetChecking '' 5"), 5);
  // Leaving for a scene without a checker must bring the last stop, so the check does not outlive
  // its object.
  Load("Menu", 2);
  EXPECT_EQ(bridge->Count("StartInternetChecking '' 5") - bridge->Count("StopInternetChecking"), 0);
}

TEST_F(AdsTest, TheMessageWindowOpensOnceAndItsButtonClosesIt) {
  auto* root = engine.CreateObject("Message");
  auto* window = engine.CreateObject("Window", root);
  window->SetActive(false);
  auto* manager = root->AddComponent<ads::InternetCheckerMessageManager>();
  manager->messageObj = window;
  auto* close = engine.CreateObject("Close", window)->AddComponent<shell::CloseMessageBut>();
  EXPECT_EQ(ads::InternetCheckerMessageManager::Instance(engine), manager);
  manager->ShowMessage();
  // A repeated call while the window is open changes nothing, and one close is enough afterwards.
  manager->ShowMessage();
  EXPECT_TRUE(window->activeSelf());
  manager->CloseMessage();
  EXPECT_FALSE(window->activeSelf());
  EXPECT_FALSE(manager->isShowMessage);
  manager->ShowMessage();
  // Despite its name, this method on the button closes the window, and it clears isShowMessage
  // just as CloseMessage does, so the window can be opened again.
  close->ShowMessage();
  EXPECT_FALSE(window->activeSelf());
  EXPECT_FALSE(manager->isShowMessage);
}

// Pause controller ------------------------------------------------------------------------------

class PauseTest : public AdsTest {
 protected:
  // The base set-up has to run first, since the audio system is attached to the engine it
  // prepares.
  void SetUp() override {
    AdsTest::SetUp();
    engine::AttachAudio(engine, true);
    audio = engine.GetSystem<engine::AudioSystem>();
  }
  // Hands the event text straight to the ad event handler, so these tests can pause without a
  // started manager or message routing.
  void Impression() { ads::continueOnAdEvents(R"({"bannerType":"interstitial","event":"imp"})", false); }
  void Closed() { ads::continueOnAdEvents(R"({"bannerType":"interstitial","event":"closed"})", false); }
  engine::AudioSystem* audio = nullptr;
};

TEST_F(PauseTest, TheCloseRestoresTheTimeScaleOfTheFirstImpressionAndTheSound) {
  // For 0.5 the first impression stores 0.5 and sets 0. If the second stored the scale again it
  // would store 0, and the close would leave the game frozen. The value 0 covers a game that was
  // already paused.
  for (float before : {0.5f, 1.f, 0.f}) {
    SCOPED_TRACE(before);
    ads::PauseController::Init(engine);
    engine.time().timeScale = before;
    Impression();
    EXPECT_TRUE(ads::PauseController::needToPause);
    EXPECT_EQ(engine.time().timeScale, 0.f);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->paused());
    Impression();  // a second impression keeps the first one's scale
    Closed();
    EXPECT_FALSE(ads::PauseController::needToPause);
    EXPECT_EQ(engine.time().timeScale, before);
    EXPECT_FALSE(audio->paused());
  }
}

TEST_F(PauseTest, ACloseWithoutAnImpressionLeavesTheGamesOwnPause) {
  ads::PauseController::Init(engine);
  engine.time().timeScale = 0.f;  // the game's own pause
  audio->SetPaused(true);
  // needToPause is false here, so the close has nothing to undo and must not touch a pause it did
  // not make.
  Closed();
  EXPECT_EQ(engine.time().timeScale, 0.f);
  EXPECT_TRUE(audio->paused());
  // And a pause made over an audio pause of the game's leaves the audio paused after the close.
  engine.time().timeScale = 1.f;
  Impression();
  Closed();
  EXPECT_EQ(engine.time().timeScale, 1.f);
  // The time scale and the sound are restored separately: the scale returns to 1, while the sound
  // stays as the game had left it before the impression.
  EXPECT_TRUE(audio->paused());
}

TEST_F(PauseTest, ASceneLoadedDuringTheAdIsPausedAgainByOneLoopUntilTheClose) {
  QvEvents* q = StartManager("Menu");
  QvEvents::customCodeEnable = true;
  QvEvents::ccAutoInterstitial = true;
  QvEvents::ccAutoPause = true;
  // The manager reads the static settings during a step, so the switches above take effect only
  // here.
  engine.Step();
  Impression();
  ASSERT_EQ(engine.time().timeScale, 0.f);
  engine.LoadScene("Game");
  engine.Step();
  engine.time().timeScale = 1.f;  // what a new scene's setup may do
  // The loop that the scene change started sets the scale back to 0 while the ad is still open.
  engine.Step();
  EXPECT_EQ(engine.time().timeScale, 0.f);
  EXPECT_TRUE(q->pauseLoopRunning());
  Load("Levels", 2);
  EXPECT_TRUE(q->pauseLoopRunning());
  Closed();
  engine.Step();
  engine.Step();
  EXPECT_FALSE(q->pauseLoopRunning());
  // The close restores 1, the scale before the impression, and not the 0 that the loop kept
  // writing.
  EXPECT_EQ(engine.time().timeScale, 1.f);
  EXPECT_FALSE(audio->paused());

  // AutoPause switched off: impressions no longer pause.
  QvEvents::ccAutoPause = false;
  // The step lets the manager notice the switch; an impression sent before it could still pause.
  engine.Step();
  Impression();
  EXPECT_EQ(engine.time().timeScale, 1.f);
}

TEST_F(PauseTest, TheSoundLayerAndThePauseManagerHearTheImpressionWhileEnabled) {
  int pauses = 0;
  const auto c = ads::ApplicationPauseManager::pauseActive.Connect([&] { ++pauses; });
  auto* manager = engine.CreateObject("Pause")->AddComponent<ads::ApplicationPauseManager>();
  Impression();
  engine.NotifyFocus(false);
  engine.NotifyFocus(true);
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  // Five signals give three pauses: the impression, the lost focus and the application pause.
  // Regaining focus and resuming add nothing.
  EXPECT_EQ(pauses, 3);
  manager->SetEnabled(false);
  Impression();
  EXPECT_EQ(pauses, 3);
  ads::ApplicationPauseManager::pauseActive.Disconnect(c);

  int soundPauses = 0;
  const auto s = sound::ApplicationPause::pauseActive.Connect([&] { ++soundPauses; });
  auto* soundPause = engine.CreateObject("SoundPause")->AddComponent<sound::ApplicationPause>();
  // The ads manager is disabled by now, and its event is a separate one with the same name, so
  // this count belongs to the sound layer alone.
  Impression();
  EXPECT_EQ(soundPauses, 1);
  soundPause->SetEnabled(false);
  Impression();
  EXPECT_EQ(soundPauses, 1);
  sound::ApplicationPause::pauseActive.Disconnect(s);
}

}  // namespace
