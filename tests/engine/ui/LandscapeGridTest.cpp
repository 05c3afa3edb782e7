// A grid's landscape values: in force on a landscape canvas from the frame that sees it, its own
// values back in portrait, fields left unset untouched.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/ui/LandscapeGrid.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

// The tests resize the target, run one frame and read both the grid's fields and the box given to
// the fifth item, so a value that was swapped but not laid out in that same frame would show up.
class LandscapeGridScene : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    canvas->landscape = true;
    auto* page = AddRect("Page", nullptr, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {1000, 800}});
    grid = page->AddComponent<GridLayout>();
    grid->columns = 3;
    grid->cellSize = {200, 100};
    grid->spacing = {10, 10};
    // Spacing is left unset here, so the grid's own (10, 10) has to hold in both orientations.
    auto* landscape = page->AddComponent<LandscapeGrid>();
    landscape->columns = 4;
    landscape->cellSize = Vec2{150, 120};
    for (int k = 0; k < 5; ++k) items.push_back(AddRect("Item" + std::to_string(k), page));
  }
  void Resize(int w, int h) {
    ASSERT_TRUE(renderer->backend().Resize(w, h));
    Frames(1);
  }
  GridLayout* grid = nullptr;
  std::vector<GameObject*> items;
};

TEST_F(LandscapeGridScene, TheGridTakesItsLandscapeValuesAndGivesThemBack) {
  struct Case { int w, h; int columns; Vec2 cell; Rect fifth; };
  // Portrait comes twice because values can only be given back after a landscape frame has
  // replaced them. The fifth item has index 4: with 3 columns it sits at x 200 + 10 = 210, with 4
  // it opens the second row at y 120 + 10 = 130.
  const Case cases[] = {
      {1080, 1920, 3, {200, 100}, {210, 110, 200, 100}},  // row 2, column 2
      {1920, 1080, 4, {150, 120}, {0, 130, 150, 120}},    // row 2, column 1
      {1080, 1920, 3, {200, 100}, {210, 110, 200, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Resize(c.w, c.h);
    EXPECT_EQ(grid->columns, c.columns);
    EXPECT_EQ(grid->cellSize, c.cell);
    EXPECT_EQ(grid->spacing, (Vec2{10, 10}));  // not set for landscape: never touched
    const Rect box = CanvasBox(*items[4]);
    EXPECT_NEAR(box.x, c.fifth.x, 0.01);
    EXPECT_NEAR(box.y, c.fifth.y, 0.01);
    EXPECT_NEAR(box.w, c.fifth.w, 0.01);
    EXPECT_NEAR(box.h, c.fifth.h, 0.01);
  }
}

TEST_F(LandscapeGridScene, ACopyMadeOnTheLandscapeCanvasGivesItsPortraitValuesBack) {
  RegisterUiTypes();
  Resize(1920, 1080);
  // The original holds its landscape values at this moment. The copy needs the portrait ones too,
  // or the 4 columns would pass for its own value and stay after the turn.
  GameObject* copy = Instantiate(grid->gameObject(), grid->gameObject().parent());
  auto* copied = copy->GetComponent<GridLayout>();
  ASSERT_TRUE(copied);
  Frames(1);
  EXPECT_EQ(copied->columns, 4);
  Resize(1080, 1920);
  EXPECT_EQ(copied->columns, 3);
  EXPECT_EQ(copied->cellSize, (Vec2{200, 100}));
  EXPECT_EQ(copied->spacing, (Vec2{10, 10}));
}

}  // namespace
}  // namespace uitest
