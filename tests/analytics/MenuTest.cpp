// The debug menu's layout and its stack of folders, without drawing.
#include <gtest/gtest.h>

#include "analytics/Menu.h"

namespace {

using analytics::Tallimo::UI::Menu;
using analytics::Tallimo::UI::MenuFolder;
using engine::Rect;

// The expected numbers fit a button height of an eighth of the screen and a box five buttons high:
// 1920 / 8 = 240 and 5 * 240 = 1200. With 1283 the division gives 160, so the box is 800 high.
TEST(DebugMenu, FoldersLayTheirButtonsOutInRowsOfThreeOverTheRightHalf) {
  const struct {
    engine::Vec2 screen;
    int gridX;
    Rect box, first, fourth;
  } cases[] = {
      {{1080, 1920}, 3, {540, 0, 540, 1200}, {540, 240, 180, 240}, {540, 480, 180, 240}},
      {{721, 1283}, 3, {360, 0, 360, 800}, {360, 160, 120, 160}, {360, 320, 120, 160}},  // integer divisions
      {{1080, 1920}, 0, {540, 0, 0, 1200}, {540, 240, 0, 240}, {540, 240, 0, 240}},      // no columns: no width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " grid " + std::to_string(c.gridX));
    std::vector<std::shared_ptr<MenuFolder>> children;
    // Four children, so that with three columns the last one wraps to the second row.
    for (const char* name : {"a", "b", "c", "d"})
      children.push_back(std::make_shared<MenuFolder>(name, std::vector<std::shared_ptr<MenuFolder>>{}, c.screen));
    const MenuFolder folder("F", children, c.screen, {}, c.gridX);
    EXPECT_EQ(folder.MenuRect, c.box);
    ASSERT_EQ(folder.buttons.size(), 4u);
    EXPECT_EQ(folder.buttons[0].rect, c.first);
    EXPECT_EQ(folder.buttons[3].rect, c.fourth);
    EXPECT_EQ(folder.buttons[3].text, "d");
  }
}

// Back is button 0 in both inner folders, so press(0) returns and press(1) acts.
TEST(DebugMenu, FoldersOpenBackClosesTheTopOneAndResetLeavesMainAlone) {
  Menu menu("Test", {1080, 1920});
  int fired = 0;
  auto inner = menu.Folder("Inner", {menu.Back(), menu.Leaf("Fire", [&] { ++fired; })});
  auto outer = menu.Folder("Outer", {menu.Back(), inner});
  menu.SetMain(menu.Folder("Main", {outer}));
  EXPECT_EQ(menu.Caption(), "Custom Code Debug Menu\nPlugin: Test\nCurrent Position: Main");
  // Looks up the current folder at each press, since the press before may have changed it.
  const auto press = [&](std::size_t k) { menu.current().buttons[k].click(); };
  press(0);
  press(1);
  EXPECT_EQ(menu.current().name, "Inner");
  // Main, Outer and Inner.
  EXPECT_EQ(menu.depth(), 3u);
  press(1);
  // A leaf runs its action and leaves the stack as it is.
  EXPECT_EQ(fired, 1);
  press(0);
  EXPECT_EQ(menu.current().name, "Outer");
  // Opens Inner again, so Reset has two folders to remove at once.
  press(1);
  menu.Reset();
  EXPECT_EQ(menu.current().name, "Main");
  EXPECT_EQ(menu.depth(), 1u);
  menu.Pop();  // the main folder stays
  EXPECT_EQ(menu.depth(), 1u);
}

}  // namespace
