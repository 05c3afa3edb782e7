// `click OBJECT` and `type TEXT` in scripted play, on a headless UI scene.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputCommands.h"
#include "app/Script.h"
#include "app/UiCommands.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

// A headless canvas with one button whose clicks are counted. The UI commands go into the
// fixture's own table, not the global one.
class ClickCommand : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    app::RegisterUiCommands(commands);
    // The panel stretches over the whole canvas and has no control. The button sits 300 units off
    // its centre, so a click aimed at the panel's centre does not land on the button.
    panel = AddRect("Panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    AddImage("Ok", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {300, 100}}, Color::FromBytes(90, 90, 90));
    ok = engine.FindPath("Canvas/Panel/Ok")->AddComponent<Button>();
    ok->onClick.Connect([this] { ++clicks; });
  }
  // Runs the script to its end; true when it did not fail.
  bool Run(const std::string& text) {
    std::string error;
    auto script = app::ParseScript(text, "t.script", commands, error);
    EXPECT_TRUE(script) << error;
    if (!script) return false;
    app::ScriptRunner runner(std::move(*script), engine, dumps, out, err);
    // The limit of 100 frames keeps a command that never finishes from hanging the test.
    for (int guard = 0; runner.WantsFrame() && guard < 100; ++guard) engine.Step();
    return !runner.failed();
  }
  app::ScriptCommands commands;
  app::DumpProviders dumps;
  std::ostringstream out, err;
  GameObject* panel = nullptr;
  Button* ok = nullptr;
  int clicks = 0;
};

// No gesture may be left active, which shows that each press was also released.
TEST_F(ClickCommand, ClicksByPathOrByNameThroughThePointerPath) {
  EXPECT_TRUE(Run("click Canvas/Panel/Ok\nclick Ok\n"));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(dispatcher->activeGestures(), 0);
}

// The cases share one scene, so whatever a setup changes has to be undone at the end of the loop.
// The covering sheet is nearly transparent, yet it still blocks the click.
TEST_F(ClickCommand, RefusesWhatAPlayerCouldNotClickAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* object;
    const char* message;
  };
  const Case cases[] = {
      {"missing", [] {}, "Nope", "click Nope: no such object"},
      {"inactive", [&] { ok->gameObject().SetActive(false); }, "Canvas/Panel/Ok", "\"Canvas/Panel/Ok\" is inactive"},
      {"alpha 0", [&] { panel->AddComponent<CanvasGroup>()->alpha = 0; }, "Ok", "is hidden"},
      {"not interactable", [&] { ok->interactable = false; }, "Ok", "is not interactable"},
      {"covered", [&] { AddImage("Sheet", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, Color::FromBytes(0, 0, 0, 40)); },
       "Ok", "is covered at its centre by something without a control"},
      {"no control", [] {}, "Panel", "has no control"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup();
    // Emptied for each case; otherwise the search below could find the message of an earlier one.
    err.str("");
    EXPECT_FALSE(Run(std::string("click ") + c.object + "\n"));
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(clicks, 0);
    // Undo the case for the next one.
    ok->gameObject().SetActive(true);
    ok->interactable = true;
    for (auto* g : panel->GetComponents<CanvasGroup>()) engine.Destroy(g);
    if (auto* sheet = engine.FindPath("Canvas/Sheet")) engine.Destroy(sheet);
    Frames(1);
  }
  // With everything undone the click works again, so the refusals came from the setups and not
  // from a broken scene.
  EXPECT_TRUE(Run("click Ok\n"));
  EXPECT_EQ(clicks, 1);
}

// The click gives the field focus, type fills it and return ends the edit once. The text has
// multi-byte characters to show that they arrive whole.
TEST_F(ClickCommand, TypeFillsTheFocusedInputField) {
  auto* field = ok->gameObject().AddComponent<InputField>();
  // The field takes the button's place on the same object. It had to be added first, because ok
  // must not be used after this.
  engine.Destroy(ok);
  app::RegisterInputCommands(commands);  // key
  std::vector<std::string> ended;
  field->onEndEdit.Connect([&](const std::string& s) { ended.push_back(s); });
  EXPECT_TRUE(Run("click Ok\ntype \"Ünïcode 字\"\nkey return\n"));
  EXPECT_EQ(field->text, "Ünïcode 字");
  EXPECT_EQ(ended, (std::vector<std::string>{"Ünïcode 字"}));
}

}  // namespace
}  // namespace uitest
