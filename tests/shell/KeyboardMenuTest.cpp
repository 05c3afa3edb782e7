// The keyboard menu's arrows move by where the controls are on the canvas, so a column of buttons
// beside a grid (a landscape menu) is walked as it looks.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiScene.h"
#include "shell/KeyboardMenu.h"

namespace {

using namespace uitest;

class KeyboardMenuScene : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    menu = root->AddComponent<shell::KeyboardMenu>();
    // A 2 x 2 grid A B / C D, and a column of three buttons to its left, the middle one level with C.
    const std::pair<const char*, Vec2> layout[] = {{"A", {0, 200}},    {"B", {250, 200}},  {"C", {0, 0}},   {"D", {250, 0}},
                                                   {"Play", {-400, 250}}, {"Options", {-400, 0}}, {"Quit", {-400, -250}}};
    for (const auto& [name, at] : layout) {
      auto* o = AddRect(name, root, {.position = at, .size = {200, 150}});
      o->AddComponent<ui::Image>();
      o->AddComponent<Button>();
      menu->items.push_back(o);
    }
    Frames(1);
  }
  void Press(KeyCode key) {
    input->Inject({InjectedEvent::Kind::KeyDown, 0, {}, key});
    engine.Step();
    input->Inject({InjectedEvent::Kind::KeyUp, 0, {}, key});
    engine.Step();
  }
  std::string Focused() const { return menu->focused() ? menu->focused()->name() : "none"; }
  shell::KeyboardMenu* menu = nullptr;
};

TEST_F(KeyboardMenuScene, ArrowsGoToTheNearestControlThatWay) {
  struct Case { const char* from; KeyCode key; const char* to; };
  const Case cases[] = {
      {"A", KeyCode::RightArrow, "B"},       {"A", KeyCode::DownArrow, "C"},      {"C", KeyCode::UpArrow, "A"},
      {"A", KeyCode::LeftArrow, "Play"},     {"C", KeyCode::LeftArrow, "Options"}, {"Play", KeyCode::RightArrow, "A"},
      {"Quit", KeyCode::RightArrow, "C"},    {"Options", KeyCode::DownArrow, "Quit"}, {"D", KeyCode::LeftArrow, "C"},
      {"B", KeyCode::RightArrow, "B"},       // nothing further that way: the focus stays
      {"Play", KeyCode::UpArrow, "Play"},    {"Options", KeyCode::UpArrow, "Play"},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < 8 && Focused() != c.from; ++k) Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), c.from);
    Press(c.key);
    EXPECT_EQ(Focused(), c.to) << "from " << c.from << " key " << int(c.key);
  }
}

}  // namespace
