// The panel manager, its panels and the open/close buttons, on a canvas whose animator holds the
// panels' boolean parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellScene.h"
#include "engine/LogCapture.h"
#include "engine/ui/Selectable.h"
#include "shell/Panel.h"
#include "shell/PanelCloseButton.h"
#include "shell/PanelMain.h"
#include "shell/PanelOpenButton.h"

namespace {

using shell::Panel;
using shell::PanelMain;

// Each of the two main panels uses one parameter for both opening and closing. Shadow repeats the
// key "menu" and comes after Menu in the list, so a lookup that took the last match would open the
// wrong panel. The two buttons name their panel by key only, which sends them through the manager.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "Animator", "controller": {"parameters": {"menuOn": false, "settingsOn": false}, "states": {"Idle": {}}}},
     {"type": "CanvasAnimator"},
     {"type": "PanelMain", "list": [{"object": "Canvas/Menu"}, {"object": "Canvas/Settings"}, {"object": "Canvas/Shadow"}]}],
   "children": [
     {"name": "Menu", "components": [{"type": "Panel", "activeName": "menuOn", "deactiveName": "menuOn"},
                                     {"type": "PanelItem", "panel": {"object": "Canvas/Menu"}, "key": "menu"}]},
     {"name": "Settings", "components": [{"type": "Panel", "activeName": "settingsOn", "deactiveName": "settingsOn"},
                                         {"type": "PanelItem", "panel": {"object": "Canvas/Settings"}, "key": "settings"}]},
     {"name": "Shadow", "components": [{"type": "Panel"},
                                       {"type": "PanelItem", "panel": {"object": "Canvas/Shadow"}, "key": "menu"}]},
     {"name": "OpenSettings", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
                                                         {"type": "PanelOpenButton", "keyPanel": "settings"}]},
     {"name": "CloseSettings", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
                                                          {"type": "PanelCloseButton", "keyPanel": "settings"}]}]}]})";

class Panels : public shelltest::ShellScene {
 protected:
  void SetUp() override {
    Load(kScene);
    panels = PanelMain::Instance(engine);
    // A fatal failure in SetUp keeps the test body from running, so no test gets as far as using a
    // null manager.
    ASSERT_NE(panels, nullptr);
    animator = Get<engine::Animator>("Canvas");
    menu = Get<Panel>("Canvas/Menu");
    settings = Get<Panel>("Canvas/Settings");
    for (Panel* p : {menu, settings}) {
      const std::string name = p->gameObject().name();
      // The sign and the name go into one shared list, so a test can check both which events were
      // raised and their order across panels. The listeners are connected before the first frame,
      // so a panel that opened or closed by itself at start would show up there.
      p->activeEvent.Connect([this, name] { events.push_back("+" + name); });
      p->deactiveEvent.Connect([this, name] { events.push_back("-" + name); });
    }
    Frames(1);
  }

  std::vector<std::string> Stack() const { return panels->panelStack(); }

  PanelMain* panels = nullptr;
  engine::Animator* animator = nullptr;
  Panel* menu = nullptr;
  Panel* settings = nullptr;
  std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(Panels, OpenAndCloseByKeySetTheParameterMarkThePanelAndRaiseItsEvent) {
  panels->Active("menu");
  EXPECT_TRUE(menu->isActive);
  EXPECT_TRUE(animator->GetBool("menuOn"));
  EXPECT_FALSE(settings->isActive);
  EXPECT_FALSE(Get<Panel>("Canvas/Shadow")->isActive) << "the first item of a key wins";

  panels->Deactive("menu");
  EXPECT_FALSE(menu->isActive);
  EXPECT_FALSE(animator->GetBool("menuOn"));
  EXPECT_EQ(events, (Strings{"+Menu", "-Menu"}));
  // Closing takes nothing off the stack, so it is a record of openings and not a list of the
  // panels now open.
  EXPECT_EQ(Stack(), (Strings{"menu"})) << "closing leaves the stack alone";
}

TEST_F(Panels, OpeningAnOpenPanelOnlyPushesItsKey) {
  panels->Active("menu");
  animator->SetBool("menuOn", false);  // would be set again by a second opening
  panels->Active("menu");
  EXPECT_FALSE(animator->GetBool("menuOn"));
  EXPECT_EQ(events, (Strings{"+Menu"}));
  // The key is pushed even though the panel itself ignores the second opening, so the same key can
  // stand on the stack twice.
  EXPECT_EQ(Stack(), (Strings{"menu", "menu"}));

  // Closing a closed panel is as quiet.
  panels->Deactive("settings");
  // Set behind the panel's back as a probe: a closing that was really carried out would put the
  // parameter back to false.
  animator->SetBool("settingsOn", true);
  panels->Deactive("settings");
  EXPECT_TRUE(animator->GetBool("settingsOn"));
  EXPECT_EQ(events, (Strings{"+Menu"}));
}

TEST_F(Panels, MissingKeyIsReportedAndChangesNothing) {
  enginetest::LogCapture log;
  panels->Active("shop");
  panels->Deactive("shop");
  const auto warnings = log.Of(engine::LogType::Warning);
  EXPECT_EQ(warnings, (Strings{"Панели нету: shop", "Панели нету: shop"}));
  // The lookup decides before anything is pushed, so an unknown key never reaches the stack, where
  // PrevPanel would later meet it.
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(Panels, PrevPanelClosesTheTopOfTheStackAndKeepsTheKey) {
  panels->PrevPanel();  // nothing opened yet: nothing to close, and no fault
  EXPECT_TRUE(events.empty());

  panels->Active("menu");
  panels->Active("settings");
  // The stack is menu, settings. PrevPanel reads the top key without removing it, so this call
  // closes settings, and the second call finds settings again, already closed, and neither raises
  // an event nor moves on to menu.
  panels->PrevPanel();
  EXPECT_FALSE(settings->isActive);
  EXPECT_TRUE(menu->isActive);
  panels->PrevPanel();
  EXPECT_TRUE(menu->isActive) << "the same top key again: the closed panel stays closed";
  EXPECT_EQ(events, (Strings{"+Menu", "+Settings", "-Settings"}));
  EXPECT_EQ(Stack(), (Strings{"menu", "settings"}));
}

TEST_F(Panels, ButtonsOpenAndCloseTheirPanelOnClick) {
  auto* open = Get<engine::ui::Button>("Canvas/OpenSettings");
  auto* close = Get<engine::ui::Button>("Canvas/CloseSettings");
  // Raising onClick directly leaves out pointer input and hit testing, so only the link from
  // button to manager to panel is checked.
  open->onClick.Raise();
  EXPECT_TRUE(settings->isActive);
  EXPECT_TRUE(animator->GetBool("settingsOn"));
  EXPECT_EQ(Stack(), (Strings{"settings"}));
  close->onClick.Raise();
  EXPECT_FALSE(settings->isActive);
  EXPECT_EQ(events, (Strings{"+Settings", "-Settings"}));

  // A removed open button no longer acts on its button's clicks.
  engine.Destroy(Get<shell::PanelOpenButton>("Canvas/OpenSettings"));
  Frames(1);
  open->onClick.Raise();
  EXPECT_FALSE(settings->isActive);
}

TEST_F(Panels, AButtonWithNoManagerWarnsInsteadOfActing) {
  // The manager sits on the canvas, so this removes the panels with it, and the fixture's pointers
  // into the canvas must not be used after the next frame.
  engine.Destroy(&panels->gameObject());
  Frames(1);
  engine::GameObject* o = engine.CreateObject("Lonely");
  auto* button = o->AddComponent<engine::ui::Button>();
  o->AddComponent<shell::PanelOpenButton>()->keyPanel = "menu";
  Frames(1);
  // Capturing begins after the frame in which the new button starts, so the single warning
  // expected below comes from the click.
  enginetest::LogCapture log;
  button->onClick.Raise();
  // An ASSERT and not an EXPECT, because the next line reads element 0 and must not run on an
  // empty list.
  ASSERT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
  EXPECT_NE(log.Of(engine::LogType::Warning)[0].find("no PanelMain"), std::string::npos);
}

TEST(PanelsWithoutAnimator, PanelsStillOpenAndClose) {
  engine::Engine engine;
  auto* panel = engine.CreateObject("Lone")->AddComponent<Panel>();
  panel->activeName = "on";
  int opened = 0;
  panel->activeEvent.Connect([&] { ++opened; });
  enginetest::LogCapture log;
  // Called on the panel itself, with neither a manager nor a canvas around it. The panel's state
  // and its event do not depend on an animator: both still change, and the parameter that could
  // not be set costs one warning.
  panel->Active();
  EXPECT_TRUE(panel->isActive);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 1u) << "the missing canvas animator is reported";
}
