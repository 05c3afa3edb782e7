// The device utilities: frame rate and its label, screen sleep, the wide-screen test, the policy
// button and the desktop helper's truth values.
#include <gtest/gtest.h>

#include <chrono>

#include "ads/AdsFixture.h"
#include "ads/Internet.h"
#include "engine/AddressOpener.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/FpsManager.h"
#include "shell/IphoneX.h"
#include "shell/MacHealerScript.h"
#include "shell/NeverSleep.h"
#include "shell/PolicyButton.h"

namespace {

// Frames of the given real lengths, then the last one again.
class ScriptedClock final : public engine::Clock {
 public:
  explicit ScriptedClock(std::vector<double> steps) : steps_(std::move(steps)) {}
  // The index stops at the last entry, so a clock with three steps returns entries 0, 1, 2, 2, 2
  // and so on. The list needs at least one entry, because size() - 1 would wrap around on an empty
  // one.
  double Advance() override { return steps_[std::min(next_++, steps_.size() - 1)]; }
  // Longer than the longest scripted step (0.25 s), so a cap at this value leaves the scripted
  // lengths whole.
  double maxFrameDelta() const override { return 1.0; }

 private:
  std::vector<double> steps_;
  std::size_t next_ = 0;
};

TEST(FpsManagerTest, SetsTheTargetAndShowsWholeFramesPerSecondKeepingTheLastOnAZeroFrame) {
  // The rate is the reciprocal of the frame length: 1 / 0.125 gives 8 and 1 / 0.25 gives 4. The
  // closing 0.0 has no finite reciprocal, which is why the component has to hold on to its
  // previous value for that frame.
  engine::Engine engine(std::make_unique<ScriptedClock>(std::vector<double>{0.125, 0.25, 0.0}));
  engine::AttachDevice(engine, {});
  auto* object = engine.CreateObject("Fps");
  auto* label = object->AddComponent<engine::ui::Text>();
  auto* fps = object->AddComponent<shell::FpsManager>();
  fps->targetFrameRate = 30;
  fps->isShow = true;
  fps->fpsText = label;
  engine.time().timeScale = 0;  // the label follows real time, not game time
  engine.Step();
  EXPECT_EQ(engine::TargetFrameRate(engine), 30);
  EXPECT_EQ(label->text, "8");
  engine.Step();
  EXPECT_EQ(label->text, "4");
  engine.Step();  // a frame of no length
  EXPECT_EQ(fps->fps, 4.f);
  EXPECT_EQ(label->text, "4");
}

TEST(FpsManagerTest, AWindowOnTheRealClockHoldsEachFrameToTheTargetRate) {
  engine::Engine engine(std::make_unique<engine::RealClock>());
  engine::AttachDevice(engine, {.limitFrames = true});
  engine::SetTargetFrameRate(engine, 50);
  engine.Step();  // the schedule starts here
  const auto start = std::chrono::steady_clock::now();
  // Five frames at 50 per second take 5 x 20 = 100 ms, and the check below asks for 95 to leave
  // some slack. There is no upper bound, since a busy machine may run late.
  for (int i = 0; i < 5; ++i) engine.Step();
  // A lower bound only: the limiter sleeps at least one period (20 ms) per frame.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
}

TEST(NeverSleepTest, TheScreenSaverStaysOffWhileAnyHolderLives) {
  engine::Engine engine;
  engine::AttachDevice(engine, {});
  auto* first = engine.CreateObject("A")->AddComponent<shell::NeverSleep>();
  auto* second = engine.CreateObject("B")->AddComponent<shell::NeverSleep>();
  // Adding the component is not enough: the hold takes effect in the first step.
  EXPECT_FALSE(engine::ScreenSaverDisabled(engine));
  engine.Step();
  EXPECT_TRUE(engine::ScreenSaverDisabled(engine));
  engine.Destroy(&first->gameObject());
  engine.Step();
  // The first holder is gone but the second still counts. A plain flag, cleared by whichever
  // holder goes first, would fail here.
  EXPECT_TRUE(engine::ScreenSaverDisabled(engine));
  engine.Destroy(&second->gameObject());
  engine.Step();
  EXPECT_FALSE(engine::ScreenSaverDisabled(engine));
}

TEST(IphoneXTest, WiderThanTwiceTheHeight) {
  EXPECT_TRUE(shell::IphoneX::IsIphoneX(2436, 1125));
  EXPECT_FALSE(shell::IphoneX::IsIphoneX(1920, 1080));
  EXPECT_FALSE(shell::IphoneX::IsIphoneX(2000, 1000));
  EXPECT_FALSE(shell::IphoneX::IsIphoneX(1125, 2436));
}

TEST(MacHealerScriptTest, TruthValuesAreTenAndMinusTenInThePrefs) {
  engine::Engine engine;
  engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
  shell::MacHealerScript::SetBool(engine, "on", true);
  shell::MacHealerScript::SetBool(engine, "off", false);
  // A plain 1, written past SetBool. GetBool reads it as false below, so a nonzero or positive
  // value is not enough to mean true; a missing key reads as false too.
  engine.prefs().SetInt("one", 1);
  EXPECT_EQ(engine.prefs().GetInt("on"), 10);
  EXPECT_EQ(engine.prefs().GetInt("off"), -10);
  EXPECT_TRUE(shell::MacHealerScript::GetBool(engine, "on"));
  EXPECT_FALSE(shell::MacHealerScript::GetBool(engine, "off"));
  EXPECT_FALSE(shell::MacHealerScript::GetBool(engine, "one"));
  EXPECT_FALSE(shell::MacHealerScript::GetBool(engine, "missing"));
}

class PrivacyBridge : public adstest::RecordingBridge {
 public:
  // Tests change this between clicks, so one installed bridge can serve a whole series of
  // addresses.
  std::string url;
  std::string GetPrivacyUrl() override { return url; }
};

class PolicyButtonTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    auto privacy = std::make_unique<PrivacyBridge>();
    // The raw pointer is taken before the move, because Install receives the ownership and the
    // local is empty afterwards. It may be used only while the installed bridge lives.
    bridge_ = privacy.get();
    ads::NativeBridge::Install(ads::NativeKind::Android, std::move(privacy));
    engine::AttachAddressOpener(engine, /*headless=*/true);
    message_ = engine.CreateObject("NoInternet");
    // Hidden from the start, so a message found active later was shown by the button.
    message_->SetActive(false);
    engine.CreateObject("Messages")->AddComponent<ads::InternetCheckerMessageManager>()->messageObj = message_;
    // The tests that click call OnPolicy without stepping the engine, so they check the click
    // alone. Hiding at start is covered separately, by the test that steps.
    button_ = engine.CreateObject("Policy")->AddComponent<shell::PolicyButton>();
  }
  PrivacyBridge* bridge_ = nullptr;
  engine::GameObject* message_ = nullptr;
  shell::PolicyButton* button_ = nullptr;
};

TEST_F(PolicyButtonTest, OnlineOpensOnlyAGoodAddress) {
  // A static flag that outlives each test, so every test that clicks sets it first.
  ads::InternetChecker::isInternet = true;
  bridge_->url = "https://isopaint.example/privacy";
  button_->OnPolicy();
  // An empty address, another scheme, no scheme, something shaped like a command-line option, and
  // a good address with a trailing line break. Each refusal logs one warning, hence the 5 below.
  for (const char* bad : {"", "file:///etc/passwd", "privacy.html", "--help", "https://isopaint.example/\n"}) {
    bridge_->url = bad;
    button_->OnPolicy();
  }
  EXPECT_EQ(engine::OpenedAddresses(engine), std::vector<std::string>{"https://isopaint.example/privacy"});
  EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 5u);
  EXPECT_FALSE(message_->activeSelf());
}

TEST_F(PolicyButtonTest, ItHidesAtStartWithoutAnAddressItCouldOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"https://isopaint.example/privacy", true}, {"", false}, {"privacy.html", false}, {"file:///etc/passwd", false}};
  for (const auto& [url, shown] : cases) {
    // The address has to be in place before the step, which is when the button decides whether to
    // hide. Each case therefore gets a new button, checked through its own pointer because the
    // names repeat.
    bridge_->url = url;
    auto* button = engine.CreateObject("PolicyButton");
    button->AddComponent<shell::PolicyButton>();
    engine.Step();
    EXPECT_EQ(button->activeSelf(), shown) << '"' << url << '"';
  }
}

TEST_F(PolicyButtonTest, OfflineShowsTheNoInternetMessageAndOpensNothing) {
  ads::InternetChecker::isInternet = false;
  // A good address, so being offline is the only reason left for not opening it.
  bridge_->url = "https://isopaint.example/privacy";
  button_->OnPolicy();
  EXPECT_TRUE(message_->activeSelf());
  EXPECT_TRUE(engine::OpenedAddresses(engine).empty());
}

}  // namespace
