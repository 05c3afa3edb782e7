// The immediate-mode overlay on the headless target at half the canvas size (540 x 960), so every
// check also goes through the canvas-to-screen mapping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"

using namespace engine;

namespace {

constexpr Color kClear = Color::FromBytes(10, 20, 30);
constexpr Color kBoxColor = Color::FromBytes(40, 200, 90);
// Rectangles are in canvas units, twice the pixels of the fixture's target: this one covers x 50
// to 200 and y 100 to 175 on screen.
constexpr Rect kBox{100, 200, 300, 150};
constexpr Rect kButton{500, 1000, 400, 160};
constexpr Rect kToggle{100, 1250, 600, 80};
constexpr Rect kLabel{100, 1450, 880, 120};
constexpr Rect kWindow{600, 150, 400, 400};

// Draws one of each item and keeps what the calls returned, so a test steps the engine and then
// reads these fields instead of calling Gui itself.
class Menu : public Component {
 public:
  // Goes up for each OnGUI call in which the button returned true, so one click reported twice
  // would show as 2.
  int clicks = 0;
  int toggled = 0;
  bool flag = false;
  bool wantsPointer = false;
  std::string label = "Hello, isopaint";
  std::vector<std::string> log{"first line", "second line", "третья строка"};

  void OnGUI() override {
    Gui::Box(kBox, kBoxColor);
    if (Gui::Button(kButton, "Start", 48)) ++clicks;
    if (Gui::Toggle(kToggle, "Sound", flag, 40)) ++toggled;
    Gui::Label(kLabel, label, 64, TextAlign::Center);
    {
      // The inner braces end the window before WantsPointer is asked. Items inside it still take
      // canvas coordinates, which is why kWindow.x and kWindow.y are added to each.
      Gui::Window window(kWindow, "Debug");
      // Wider than the window: the part outside must be clipped away.
      Gui::Box({kWindow.x + 20, kWindow.y + 300, 800, 60}, kBoxColor);
      Gui::ScrollList({kWindow.x + 20, kWindow.y + 90, 360, 190}, log, 28);
    }
    wantsPointer = Gui::WantsPointer();
  }
};

// Builds a whole engine with input, renderer, overlay and menu for each test. A test injects mouse
// events or changes the menu, steps the engine, then checks pixels or the menu's counters.
class GuiOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = engine.AddSystem(std::make_unique<Input>(CreateSdlInputBackend(), &engine));
    std::string error;
    auto backend = CreateHeadlessBackend(540, 960, &error);
    ASSERT_TRUE(backend) << error;
    RendererSettings settings;
    settings.clearColor = kClear;
    renderer = engine.AddSystem(std::make_unique<Renderer>(std::move(backend), settings));
    AttachGuiOverlay(engine);
    menu = engine.CreateObject("Menu")->AddComponent<Menu>();
    // One frame is drawn here, so a test can read pixels before it steps the engine itself.
    engine.Step();
  }

  // Canvas point → the screen pixel it lands on.
  Color CanvasPixel(Vec2 canvas) {
    const Vec2 s = renderer->screen().ToScreen(canvas);
    // The cast drops the fraction: the centre of kBox, canvas (250, 275), maps to (125, 137.5) and
    // reads pixel (125, 137).
    return renderer->ReadPixel(int(s.x), int(s.y));
  }
  // Counts screen pixels, not canvas units, that differ from the background. The right and bottom
  // edges are excluded, so an empty rectangle gives 0; the rectangle has to lie on the target, as
  // each pixel is read from the captured frame.
  int PixelsUnlike(const Rect& canvasRect, Color background) {
    const Image frame = renderer->Capture();
    const Vec2 a = renderer->screen().ToScreen({canvasRect.x, canvasRect.y});
    const Vec2 b = renderer->screen().ToScreen({canvasRect.x + canvasRect.w, canvasRect.y + canvasRect.h});
    int count = 0;
    for (int y = int(a.y); y < int(b.y); ++y)
      for (int x = int(a.x); x < int(b.x); ++x) count += frame.Pixel(x, y) != background;
    return count;
  }
  // Only injects the event at the matching screen point; the caller has to step the engine before
  // looking for its effect.
  void Mouse(InjectedEvent::Kind kind, Vec2 canvas) {
    input->Inject({.kind = kind, .position = renderer->screen().ToScreen(canvas)});
  }

  // Owns the systems and the menu; the pointers below only borrow from it. They stay null if SetUp
  // fails early, but then gtest skips the test body.
  Engine engine;
  Input* input = nullptr;
  Renderer* renderer = nullptr;
  Menu* menu = nullptr;
};

// Compares the 8-bit colour channels and leaves alpha out.
bool Same(Color a, Color b) { return a.R8() == b.R8() && a.G8() == b.G8() && a.B8() == b.B8(); }

}  // namespace

TEST_F(GuiOverlayTest, BoxFillsItsRectangleWithItsColourAndWindowsClipWhatTheyHold) {
  const std::filesystem::path shot = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                                     "isopaint-gui-overlay.png";
  std::string error;
  ASSERT_TRUE(renderer->Screenshot(shot.string(), &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(shot));

  EXPECT_TRUE(Same(CanvasPixel(kBox.Center()), kBoxColor));
  EXPECT_TRUE(Same(CanvasPixel({kBox.x + 4, kBox.y + 4}), kBoxColor));
  EXPECT_TRUE(Same(CanvasPixel({kBox.x - 4, kBox.y - 4}), kClear)) << "nothing spills outside the box";
  EXPECT_TRUE(Same(CanvasPixel({kWindow.x + 200, kWindow.y + 330}), kBoxColor)) << "inside the window";
  // The box inside the window runs from x 620 to 1420 while the window ends at 1000. This point, x
  // 1040, lies within the box, so it can show the clear colour only if the window clips.
  EXPECT_TRUE(Same(CanvasPixel({kWindow.x + kWindow.w + 40, kWindow.y + 330}), kClear)) << "clipped by the window";
  // The background is sampled inside the list, 10 units above its bottom edge, because the
  // window's own fill differs from kClear. That spot has to stay free of text: with a longer log
  // the sample could hit a letter and the count would mean nothing.
  EXPECT_GT(PixelsUnlike({kWindow.x + 20, kWindow.y + 90, 360, 190}, CanvasPixel({kWindow.x + 30, kWindow.y + 270})), 50)
      << "the scroll list shows its lines";
}

TEST_F(GuiOverlayTest, LabelsDrawLatinAndCyrillicText) {
  for (const char* text : {"Hello, isopaint", "Привет", ""}) {
    menu->label = text;
    engine.Step();
    const int inked = PixelsUnlike(kLabel, kClear);
    if (*text) {
      EXPECT_GT(inked, 200) << text;
      // Dividing by 4 turns canvas area into pixels, half the size each way: 880 * 120 / 4 is
      // 26400, and 60 percent of that allows at most 15839 inked pixels.
      EXPECT_LT(inked, int(kLabel.w * kLabel.h / 4 * 0.6f)) << text << ": text, not a filled block";
    } else {
      EXPECT_EQ(inked, 0);
    }
  }
}

struct Gesture {
  const char* name;
  std::vector<std::pair<InjectedEvent::Kind, Vec2>> events;  // one frame after each event
  bool sameFrame;  // all events before a single frame
  int clicks;
};

// gtest finds this overload by argument type and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

class GuiButtonGesture : public GuiOverlayTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(GuiButtonGesture, ButtonReportsExactlyTheClicksThatEndOnIt) {
  const Gesture& g = GetParam();
  for (const auto& [kind, at] : g.events) {
    Mouse(kind, at);
    if (!g.sameFrame) engine.Step();
  }
  // For a sameFrame gesture the first of these frames is the first to see the events. The others
  // give a late click time to arrive and would expose one that is counted again.
  for (int k = 0; k < 5; ++k) engine.Step();
  EXPECT_EQ(menu->clicks, g.clicks);
}

using K = InjectedEvent::Kind;
// The button spans x 500 to 900 and y 1000 to 1160. JustOutside presses at x 497, which is pixel
// 248.5 against an edge at 250, so it also catches a mapping that is off by a few pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuiButtonGesture,
    testing::Values(
        Gesture{"PressAndRelease", {{K::MouseDown, kButton.Center()}, {K::MouseUp, kButton.Center()}}, false, 1},
        Gesture{"TapWithinOneFrame", {{K::MouseDown, kButton.Center()}, {K::MouseUp, kButton.Center()}}, true, 1},
        Gesture{"TwoClicks",
                {{K::MouseDown, kButton.Center()}, {K::MouseUp, kButton.Center()},
                 {K::MouseDown, {kButton.x + 10, kButton.y + 10}}, {K::MouseUp, {kButton.x + 10, kButton.y + 10}}},
                false, 2},
        Gesture{"PressedElsewhere", {{K::MouseDown, {100, 100}}, {K::MouseMove, kButton.Center()},
                                     {K::MouseUp, kButton.Center()}}, false, 0},
        Gesture{"DraggedOff", {{K::MouseDown, kButton.Center()}, {K::MouseMove, {100, 100}},
                               {K::MouseUp, {100, 100}}}, false, 0},
        Gesture{"JustOutside", {{K::MouseDown, {kButton.x - 3, kButton.y}}, {K::MouseUp, {kButton.x - 3, kButton.y}}},
                false, 0}),
    [](const testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(GuiOverlayTest, ToggleFlipsItsValueOncePerClickAndThePointerOverItemsIsReported) {
  Mouse(K::MouseDown, kToggle.Center());
  engine.Step();
  EXPECT_TRUE(menu->wantsPointer);
  Mouse(K::MouseUp, kToggle.Center());
  engine.Step();
  // A second frame after the release shows that the toggle does not flip back or count twice.
  engine.Step();
  EXPECT_TRUE(menu->flag);
  EXPECT_EQ(menu->toggled, 1);
  // This time press and release are both queued before one frame, and the click still has to count
  // once.
  Mouse(K::MouseDown, kToggle.Center());
  Mouse(K::MouseUp, kToggle.Center());
  engine.Step();
  engine.Step();
  EXPECT_FALSE(menu->flag);
  EXPECT_EQ(menu->toggled, 2);

  Mouse(K::MouseDown, {50, 1800});  // over nothing of the overlay
  engine.Step();
  EXPECT_FALSE(menu->wantsPointer);
  Mouse(K::MouseUp, {50, 1800});
  engine.Step();
}

TEST(GuiOutsideAFrame, CallsDoNothing) {
  EXPECT_FALSE(Gui::Active());
  bool value = false;
  EXPECT_FALSE(Gui::Button({0, 0, 100, 100}, "x"));
  EXPECT_FALSE(Gui::Toggle({0, 0, 100, 100}, "x", value));
  Gui::Window window({0, 0, 100, 100}, "w");  // must not open a window nobody closes
  EXPECT_FALSE(value);
}

// On a target of another aspect than the canvas (bars at two sides) the pointer reaches canvas points
// off the canvas: a button wholly there is clipped and never pressed, one partly on the canvas still is.
TEST(GuiOffCanvas, OnlyAButtonReachingOntoTheCanvasCanBePressed) {
  struct Case {
    const char* what;
    int width, height;  // of the target
    Rect button;
    Vec2 press;
    int clicks;
  };
  // The canvas is 1080 x 1920, so both targets show it at scale 0.5. On 800 x 960 it takes 540 of
  // the 800 pixels; canvas x -90 then lies 45 pixels left of it, inside a bar. On 540 x 1200 the
  // spare 240 pixels are above and below.
  for (const Case& c : {Case{"across the left edge", 800, 960, {-60, 900, 120, 100}, {20, 950}, 1},
                        Case{"wholly left of the canvas", 800, 960, {-150, 900, 120, 100}, {-90, 950}, 0},
                        Case{"across the bottom edge", 540, 1200, {400, 1880, 120, 100}, {460, 1900}, 1},
                        Case{"wholly below the canvas", 540, 1200, {400, 1930, 120, 100}, {460, 1960}, 0}}) {
    struct Pad : Component {
      Rect rect;
      int clicks = 0;
      void OnGUI() override {
        if (Gui::Button(rect, "pad")) ++clicks;
      }
    };
    // Each case gets a fresh engine, so no press or click count carries over to the next.
    Engine engine;
    auto* input = engine.AddSystem(std::make_unique<Input>(CreateSdlInputBackend(), &engine));
    std::string error;
    auto backend = CreateHeadlessBackend(c.width, c.height, &error);
    ASSERT_TRUE(backend) << error;
    auto* renderer = engine.AddSystem(std::make_unique<Renderer>(std::move(backend), RendererSettings{}));
    AttachGuiOverlay(engine);
    auto* pad = engine.CreateObject("Pad")->AddComponent<Pad>();
    pad->rect = c.button;
    engine.Step();
    const Vec2 at = renderer->screen().ToScreen(c.press);
    // Without this check the cases expecting 0 clicks could pass merely because the press missed
    // the target altogether.
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < float(c.width) && at.y < float(c.height)) << c.what << ": on the target";
    input->Inject({.kind = InjectedEvent::Kind::MouseDown, .position = at});
    engine.Step();
    input->Inject({.kind = InjectedEvent::Kind::MouseUp, .position = at});
    for (int k = 0; k < 3; ++k) engine.Step();
    EXPECT_EQ(pad->clicks, c.clicks) << c.what;
  }
}
