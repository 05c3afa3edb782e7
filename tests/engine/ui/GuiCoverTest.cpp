// Presses on the immediate-mode overlay (a debug menu over the game) stay on the overlay: the
// game's controls and its screen-wide touch handler under it get nothing, elsewhere they still do.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Gui.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScene.h"

namespace {

using namespace uitest;

// The game: a button over the left half of the canvas; the right half is empty (fallback).
// The menu: a panel with a button on it over the game button, a window across both halves, and a
// read-only backdrop (a status line) over the game button.
constexpr Rect kPanel{100, 200, 400, 400};
constexpr Rect kMenuButton{150, 250, 300, 100};
constexpr Rect kWindow{400, 900, 400, 300};
constexpr Rect kBackdrop{0, 1500, 540, 80};

class DebugMenu : public Component {
 public:
  bool shown = true;
  int clicks = 0;
  void OnGUI() override {
    if (!shown || !Gui::Active()) return;
    Gui::Box(kPanel, Color::FromBytes(30, 30, 40, 230));
    if (Gui::Button(kMenuButton, "Reset")) ++clicks;
    { Gui::Window window(kWindow, "Log"); }
    Gui::Box(kBackdrop, Color::FromBytes(30, 30, 40, 190), /*takesPointer=*/false);
  }
};

class Screenwide : public IPointerHandler {
 public:
  int downs = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
};

struct Press {
  const char* name;
  Vec2 down, up;
  bool menuShown;
  int gameClicks, screenwideDowns, menuClicks;
};
void PrintTo(const Press& p, std::ostream* os) { *os << p.name; }

class GuiCover : public UiScene, public ::testing::WithParamInterface<Press> {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    AttachGuiOverlay(engine);
    auto* image = AddImage("GameButton", nullptr, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {}, {0, 0}}, Color::White());
    image->gameObject().AddComponent<ui::Button>()->onClick.Connect([this] { ++gameClicks; });
    dispatcher->AddFallbackHandler(&screenwide);
    menu = engine.CreateObject("Menu")->AddComponent<DebugMenu>();
  }
  void TearDown() override { dispatcher->RemoveFallbackHandler(&screenwide); }

  int gameClicks = 0;
  Screenwide screenwide;
  DebugMenu* menu = nullptr;
};

TEST_P(GuiCover, APressReachesTheGameOnlyWhereTheShownOverlayTakesNoPresses) {
  const Press& p = GetParam();
  menu->shown = p.menuShown;
  Frames(2);
  Inject(InjectedEvent::Kind::FingerDown, p.down);
  engine.Step();
  if (p.up.x != p.down.x || p.up.y != p.down.y) {
    Inject(InjectedEvent::Kind::FingerMove, p.up);
    engine.Step();
  }
  Inject(InjectedEvent::Kind::FingerUp, p.up);
  Frames(3);
  EXPECT_EQ(gameClicks, p.gameClicks);
  EXPECT_EQ(screenwide.downs, p.screenwideDowns);
  EXPECT_EQ(menu->clicks, p.menuClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiCover,
    testing::Values(
        Press{"OnTheMenuButton", kMenuButton.Center(), kMenuButton.Center(), true, 0, 0, 1},
        Press{"OnThePanelBesideItsButton", {120, 500}, {120, 500}, true, 0, 0, 0},
        Press{"OnTheWindowOverTheGameButton", {450, 1000}, {450, 1000}, true, 0, 0, 0},
        Press{"OnTheWindowOverEmptyScreen", {700, 1000}, {700, 1000}, true, 0, 0, 0},
        Press{"OnAReadOnlyBackdrop", kBackdrop.Center(), kBackdrop.Center(), true, 1, 0, 0},
        Press{"BesideTheMenuOnTheGameButton", {50, 800}, {50, 800}, true, 1, 0, 0},
        Press{"BesideTheMenuOnEmptyScreen", {900, 400}, {900, 400}, true, 0, 1, 0},
        Press{"WhereTheHiddenMenuWas", kMenuButton.Center(), kMenuButton.Center(), false, 1, 0, 0},
        // Pressed on the game button just beside the panel, released on it (no drag yet): the
        // release is not over the button.
        Press{"ReleasedOnThePanel", {95, 500}, {102, 500}, true, 0, 0, 0}),
    [](const testing::TestParamInfo<Press>& info) { return std::string(info.param.name); });

}  // namespace
