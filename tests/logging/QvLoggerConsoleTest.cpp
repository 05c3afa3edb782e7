// The console on the headless overlay (540 x 960 screen for the 1080 x 1920 canvas): shown and
// hidden by its key and by a shake, collecting only while shown, drawn with coloured lines.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Gui.h"
#include "logging/ConsoleLogs.h"
#include "logging/QvLogger.h"
#include "logging/QvLoggerConsole.h"

namespace {

using engine::KeyCode;
using engine::Vec3;
using logging::ConsoleLogs;
using logging::QvLogger;
using logging::QvLoggerConsole;

// The SDL queue for keys, with an accelerometer the test sets.
class ShakeBackend final : public engine::InputBackend {
 public:
  // The pointer is not owned and is read on every Acceleration call, so the pointed-to value must
  // outlive this backend.
  explicit ShakeBackend(Vec3* acceleration) : sdl_(engine::CreateSdlInputBackend()), acceleration_(acceleration) {}
  void Pump(engine::Input& input) override { sdl_->Pump(input); }
  void Inject(const engine::InjectedEvent& e, engine::Vec2 size) override { sdl_->Inject(e, size); }
  Vec3 Acceleration() override { return *acceleration_; }
  // A fixed answer keeps the machine's own language out of the tests.
  std::string PreferredLanguage() override { return "en"; }

 private:
  std::unique_ptr<engine::InputBackend> sdl_;
  Vec3* acceleration_;
};

// Builds an engine with input, a headless renderer and the GUI overlay, so that a console can be
// operated and drawn without a window. The console's settings and instance are static, hence the
// reset before and after each test.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QvLoggerConsole::ResetProcessState();
    input = engine.AddSystem(std::make_unique<engine::Input>(std::make_unique<ShakeBackend>(&acceleration), &engine));
    std::string error;
    auto backend = engine::CreateHeadlessBackend(540, 960, &error);
    ASSERT_TRUE(backend) << error;
    engine::RendererSettings settings;
    // A black background adds nothing to the red and yellow pixels counted in the last test.
    settings.clearColor = engine::Color::FromBytes(0, 0, 0);
    renderer = engine.AddSystem(std::make_unique<engine::Renderer>(std::move(backend), settings));
    engine::AttachGuiOverlay(engine);
  }
  void TearDown() override { QvLoggerConsole::ResetProcessState(); }

  // The switch is set between adding the component and the step, so it is in place for the
  // console's first frame.
  QvLoggerConsole* AddConsole(bool enabled) {
    auto* console = engine.CreateObject("QvLogger")->AddComponent<QvLoggerConsole>();
    console->enableConsole = enabled;
    engine.Step();
    return console;
  }
  // Press and release get a frame each, so the key is up again before the next call and that call
  // counts as a new press.
  void PressKey(KeyCode key) {
    input->Inject({.kind = engine::InjectedEvent::Kind::KeyDown, .key = key});
    engine.Step();
    input->Inject({.kind = engine::InjectedEvent::Kind::KeyUp, .key = key});
    engine.Step();
  }
  static std::size_t Lines() { return ConsoleLogs::Snapshot().logs.size(); }

  // Declared before the engine and so destroyed after it, because the input backend inside the
  // engine keeps a pointer to this value.
  Vec3 acceleration{};
  engine::Engine engine;
  engine::Input* input = nullptr;
  engine::Renderer* renderer = nullptr;
};

TEST_F(ConsoleTest, TheKeyShowsAndHidesAndLinesAreCollectedOnlyWhileShown) {
  QvLoggerConsole* console = AddConsole(true);
  EXPECT_TRUE(console->visible);  // an enabled console starts shown
  EXPECT_TRUE(console->imagesDecoded());
  EXPECT_EQ(QvLoggerConsole::Instance(), console);
  const auto logger = QvLogger::GetInstance("T:");
  logger.LogWarning("one");
  EXPECT_EQ(Lines(), 1u);

  PressKey(KeyCode::BackQuote);
  EXPECT_FALSE(console->visible);
  EXPECT_FALSE(QvLogger::HandleLogSubscribed());
  logger.Log("unseen");
  // Hiding ends the collecting but keeps the line already stored. "unseen" is not added later
  // either: after the console is shown again, "two" follows directly at index 1.
  EXPECT_EQ(Lines(), 1u);

  PressKey(KeyCode::A);  // another key changes nothing
  EXPECT_FALSE(console->visible);
  PressKey(KeyCode::BackQuote);
  EXPECT_TRUE(console->visible);
  logger.Log("two");
  ASSERT_EQ(Lines(), 2u);
  EXPECT_EQ(ConsoleLogs::Snapshot().logs[1].message, "T: two");
}

TEST_F(ConsoleTest, AShakeTogglesOnItsRisingEdgeOnlyAndThenCoolsDown) {
  QvLoggerConsole* console = AddConsole(true);
  acceleration = {2, 2, 0};  // squared length 8 > 5
  // The even number of frames matters: twenty flips would end with the console shown again, so
  // hidden means it did not flip on every frame.
  for (int frame = 0; frame < 20; ++frame) engine.Step();
  EXPECT_FALSE(console->visible) << "held past the threshold: one flip, not one a frame";
  acceleration = {};
  // One frame at rest lets the console see the value fall, so the next shake is a real rising edge
  // (squared length 9) and the cool-down alone holds it back.
  engine.Step();
  acceleration = {3, 0, 0};
  engine.Step();
  EXPECT_FALSE(console->visible) << "a second shake inside the cool-down is ignored";
  acceleration = {};
  for (int frame = 0; frame < 40; ++frame) engine.Step();  // past the cool-down
  acceleration = {3, 0, 0};
  engine.Step();
  EXPECT_TRUE(console->visible);
}

TEST_F(ConsoleTest, SwitchedOffAtRunTimeItHidesDropsTheListsAndUnsubscribes) {
  // These statics are set before the console exists. Its first frame takes them over, so
  // enableConsole turns from false to true and the font size becomes 40.
  QvLoggerConsole::customCodeEnable = true;
  QvLoggerConsole::ccEnableConsole = true;
  QvLoggerConsole::ccFontSize = 40;
  QvLoggerConsole* console = AddConsole(false);  // pushed values win over its own
  EXPECT_TRUE(console->enableConsole);
  EXPECT_EQ(console->fontSize, 40);
  EXPECT_TRUE(QvLogger::HandleLogSubscribed());
  // Logged straight to the engine and not through QvLogger, so the line can reach the lists by the
  // subscription alone.
  engine::LogWarning("kept");
  EXPECT_EQ(Lines(), 1u);

  QvLoggerConsole::ccEnableConsole = false;
  engine.Step();
  EXPECT_FALSE(console->visible);
  EXPECT_FALSE(QvLogger::HandleLogSubscribed());
  // exist being false means the lists themselves are gone; clearing them would leave it true. The
  // next line must not bring them back.
  EXPECT_FALSE(ConsoleLogs::Snapshot().exist);
  engine::LogWarning("dropped");
  EXPECT_FALSE(ConsoleLogs::Snapshot().exist);
  PressKey(KeyCode::BackQuote);
  EXPECT_FALSE(console->visible) << "the key does nothing while the console is off";
}

TEST_F(ConsoleTest, ASecondConsoleRemovesItselfAndTheFirstSurvivesSceneChanges) {
  QvLoggerConsole* first = AddConsole(true);
  auto* second = engine.CreateObject("QvLogger")->AddComponent<QvLoggerConsole>();
  second->enableConsole = true;
  // Two frames let the copy run and be removed before the remaining consoles are counted.
  engine.Step();
  engine.Step();
  EXPECT_EQ(engine.FindObjectsOfType<QvLoggerConsole>(), std::vector<QvLoggerConsole*>{first});
  EXPECT_EQ(QvLoggerConsole::Instance(), first);
  // The subscription is process-wide, so a copy that unsubscribed on its way out would silence the
  // first console.
  EXPECT_TRUE(QvLogger::HandleLogSubscribed()) << "the copy's removal leaves the live console subscribed";
}

TEST(ConsoleLayout, WindowFollowsTheScreenShapeAndSize) {
  // Layout takes this by reference and fills it in on the first drawing. Later calls keep the
  // value, so landscape still uses 1880 / 15, about 125.3, and not a fifteenth of its own height.
  float banner = 0;
  using W = QvLoggerConsole::WindowSize;
  // Portrait, first drawing: margins of 20, the banner space a fifteenth of the height.
  engine::Rect r = QvLoggerConsole::Layout({1080, 1920}, {}, W::FullScreen, banner);
  EXPECT_FLOAT_EQ(banner, 1880.f / 15);
  EXPECT_FLOAT_EQ(r.x, 20);
  EXPECT_FLOAT_EQ(r.w, 1040);
  // 1920 less two margins of 20 is 1880, and less the banner space about 1754.7.
  EXPECT_FLOAT_EQ(r.h, 1880 - 1880.f / 15);
  r = QvLoggerConsole::Layout({1080, 1920}, r, W::HalfSize, banner);
  // Half the screen height is 960, and less two margins of 20 that is 920; the width stays full in
  // portrait.
  EXPECT_FLOAT_EQ(r.h, 920);
  EXPECT_FLOAT_EQ(r.w, 1040);
  // Landscape: the width halves, the height leaves the banner space.
  r = QvLoggerConsole::Layout({1920, 1080}, {}, W::HalfSize, banner);
  EXPECT_FLOAT_EQ(banner, 1880.f / 15);
  EXPECT_FLOAT_EQ(r.w, 920);
  // 1080 less the margins is 1040, which leaves about 914.7 after the banner space.
  EXPECT_FLOAT_EQ(r.h, 1040 - 1880.f / 15);
}

TEST_F(ConsoleTest, ErrorLinesAreRedAndWarningsYellowAndClearEmptiesBothLists) {
  QvLoggerConsole* console = AddConsole(true);
  // Three equal errors give enough red pixels to count and also serve the collapse check below.
  for (int i = 0; i < 3; ++i) engine::LogError("EEEEEEEEEEEEEEEEEEEEEEEE");
  engine::LogWarning("WWWWWWWWWWWWWWWWWWWWWWWW");
  engine.Step();
  const engine::Image frame = renderer->Capture();
  int red = 0, yellow = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const auto c = frame.Pixel(x, y);
      // The green ranges do not overlap, below 100 for red and above 180 for yellow, so a pixel on
      // a blended letter edge cannot count as both.
      red += c.R8() > 200 && c.G8() < 100 && c.B8() < 100;
      yellow += c.R8() > 200 && c.G8() > 180 && c.B8() < 100;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(yellow, 30);

  console->isCollapsed = true;
  engine.Step();
  // Four lines become two entries: the error with a count of 3 and the warning.
  ASSERT_EQ(ConsoleLogs::Snapshot().collapsedLogs.size(), 2u);
  EXPECT_EQ(ConsoleLogs::Snapshot().collapsedLogs[0].logCount, 3);

  QvLoggerConsole::ClearLogs();
  const auto lists = ConsoleLogs::Snapshot();
  EXPECT_TRUE(lists.logs.empty() && lists.collapsedLogs.empty());
}

}  // namespace
