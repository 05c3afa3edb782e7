// The layout pass: rectangles from anchors, pivot, offset, size and scale; layout groups and fitters.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

// One row of the anchor table. Placements list the two anchors, pivot, offset and size in that
// order with y up, while the expected box has y down: an offset of (10, -20) from the panel's
// top-left corner (340, 860) gives (350, 880).
struct RectCase {
  const char* name;
  RectPlacement placement;
  Vec3 scale;
  Rect canvasBox;  // y down
};

// A 400 x 200 panel centred on the canvas covers canvas x 340..740, y 860..1060.
const RectCase kRectCases[] = {
    {"centred", {}, {1, 1, 1}, {490, 910, 100, 100}},
    {"top-left corner, offset right and down", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, {1, 1, 1}, {350, 880, 100, 50}},
    {"bottom-right corner, pivot bottom-right", {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 40}}, {1, 1, 1}, {675, 1015, 60, 40}},
    {"stretched over the parent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {1, 1, 1}, {340, 860, 400, 200}},
    {"stretched with insets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {1, 1, 1}, {350, 880, 380, 160}},
    {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}}, {1, 1, 1}, {340, 860, 400, 30}},
    {"left half, pivot at its lower-left", {{0, 0}, {0.5f, 1}, {0, 0}, {10, 0}, {0, 0}}, {1, 1, 1}, {350, 860, 200, 200}},
    {"scaled about its pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}}, {2, 2, 1}, {540, 860, 200, 100}},
};

class RectLayout : public UiScene {};

// The children share one panel and one frame, which works because a plain rectangle depends on its
// parent and not on its siblings.
TEST_F(RectLayout, AnchorsPivotOffsetSizeAndScaleGiveTheCanvasBox) {
  auto* panel = AddRect("Panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  std::vector<GameObject*> children;
  for (const auto& c : kRectCases) {
    children.push_back(AddRect(c.name, panel, c.placement));
    // Scale belongs to the transform and not to the placement. The scaled case has its lower-left
    // pivot at the panel's centre (540, 960), so 100 x 50 doubled grows right and up to the box
    // (540, 860, 200, 100).
    children.back()->transform.localScale = c.scale;
  }
  Frames(1);
  ExpectBox(CanvasBox(*root), {0, 0, 1080, 1920}, "canvas");
  ExpectBox(CanvasBox(*panel), {340, 860, 400, 200}, "panel");
  // The root and the panel are checked first, because a wrong parent box would make the children's
  // failures misleading.
  for (std::size_t k = 0; k < children.size(); ++k) ExpectBox(CanvasBox(*children[k]), kRectCases[k].canvasBox, kRectCases[k].name);
}

TEST_F(RectLayout, ImageDrawsWhereItsRectangleIsAndFillsThePartAskedFor) {
  const Color red = Color::FromBytes(220, 30, 30);
  auto* corner = AddImage("Corner", nullptr, {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, red);
  // Two sample points for each fill, one that must be painted and one that must stay backdrop, so
  // filling from the wrong side fails on both.
  struct Fill { FillMethod method; int origin; float amount; Vec2 inside, outside; };
  // Each image is 200 x 200; points are fractions of it from its top-left, y down.
  const Fill fills[] = {
      {FillMethod::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillMethod::Horizontal, 1, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {FillMethod::Vertical, 0, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
      {FillMethod::Vertical, 1, 0.25f, {0.5f, 0.1f}, {0.5f, 0.4f}},
      {FillMethod::Radial360, 0, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},  // clockwise from the top: the upper-right quarter
      {FillMethod::Radial360, 0, 0.5f, {0.75f, 0.75f}, {0.25f, 0.75f}},
  };
  std::vector<Rect> boxes;
  for (int k = 0; k < int(std::size(fills)); ++k) {
    // Four images to a row, 250 apart, so no two of the 200 wide squares touch. The offset is
    // negated in y, and the box stored below holds the same place with y down.
    auto* img = AddImage("Fill" + std::to_string(k), nullptr, {{0, 1}, {0, 1}, {0, 1}, {20.f + 250.f * (k % 4), -200.f - 250.f * (k / 4)}, {200, 200}}, red);
    img->fillMethod = fills[k].method;
    img->fillOrigin = fills[k].origin;
    img->fillAmount = fills[k].amount;
    boxes.push_back({20.f + 250.f * (k % 4), 200.f + 250.f * (k / 4), 200, 200});
  }
  Frames(1);
  const engine::Image shot = renderer->Capture();
  // The corner image covers x 10 to 110 and y 20 to 70. The four points lie 5 pixels inside or
  // outside its edges, so a small shift in placement is noticed.
  EXPECT_EQ(shot.Pixel(15, 25), red);
  EXPECT_EQ(shot.Pixel(105, 65), red);
  EXPECT_EQ(shot.Pixel(115, 25), kBackdrop);
  EXPECT_EQ(shot.Pixel(15, 75), kBackdrop);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Rect b = boxes[k];
    auto at = [&](Vec2 f) { return shot.Pixel(int(b.x + f.x * b.w), int(b.y + f.y * b.h)); };
    EXPECT_EQ(at(fills[k].inside), red) << "fill " << k;
    EXPECT_EQ(at(fills[k].outside), kBackdrop) << "fill " << k;
  }
  // An amount of zero has to draw nothing, not even a sliver at the edge.
  corner->fillAmount = 0;
  Frames(1);
  EXPECT_EQ(renderer->Capture().Pixel(15, 25), kBackdrop);
}

class GroupLayout : public UiScene {};

TEST_F(GroupLayout, GridPlacesActiveChildrenRowByRowInCreationOrder) {
  auto* grid = AddRect("Grid", nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 400}});
  auto* layout = grid->AddComponent<GridLayout>();
  layout->columns = 3;
  layout->cellSize = {100, 50};
  layout->spacing = {10, 20};
  layout->padding = {5, 0, 7, 0};
  std::vector<GameObject*> cells;
  for (int k = 0; k < 6; ++k) {
    // The inactive child sits between the second and third cell. If it took a place in the grid,
    // the later cells would move on by one.
    if (k == 2) engine.CreateObject("Hidden", grid)->SetActive(false);  // takes no cell
    if (k == 4) {
      cells.push_back(engine.CreateObject("World", grid));  // no rectangle: placed by its position
      continue;
    }
    // The anchors, odd pivot, far offset and tiny size must have no effect on the result, since
    // the grid decides both place and size.
    cells.push_back(AddRect("Cell" + std::to_string(k), grid, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.8f}, {999, 999}, {1, 1}}));
  }
  Frames(1);
  for (int k = 0; k < 6; ++k) {
    const int col = k % 3, row = k / 3;
    // The padding adds 5 on the left and 7 at the top, and the steps are 100 + 10 across and 50 +
    // 20 down. Cell 5 is in column 2 of row 1, so it starts at (225, 77).
    const Rect want{5.f + col * 110.f, 7.f + row * 70.f, 100, 50};
    if (cells[k]->rect()) {
      ExpectBox(CanvasBox(*cells[k]), want, cells[k]->name());
    } else {
      // The grid's own space has its pivot (top-left) at the origin, y up.
      EXPECT_NEAR(cells[k]->transform.localPosition.x, want.x + 50, 0.01f);
      // An object without a rectangle is put at the middle of its cell. Cell 4 starts at (115,
      // 77), so its local position is (165, -102).
      EXPECT_NEAR(cells[k]->transform.localPosition.y, -(want.y + 25), 0.01f);
    }
  }
}

TEST_F(GroupLayout, GridAlignsItsBlockOfCellsInsideThePadding) {
  auto* grid = AddRect("Grid", nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 300}});
  auto* layout = grid->AddComponent<GridLayout>();
  layout->columns = 2;
  layout->cellSize = {100, 100};
  // Three cells still make a block of two full rows: the margins are (400 - 200) / 2 = 100 and
  // (300 - 200) / 2 = 50. C stays in the first column, as the last row is not centred by itself.
  layout->childAlignment = ChildAlignment::MiddleCenter;
  auto* a = AddRect("A", grid);
  auto* b = AddRect("B", grid);
  auto* c = AddRect("C", grid);
  Frames(1);
  // Two columns (200 wide) and two rows (200 high) centred in 400 x 300.
  ExpectBox(CanvasBox(*a), {100, 50, 100, 100}, "A");
  ExpectBox(CanvasBox(*b), {200, 50, 100, 100}, "B");
  ExpectBox(CanvasBox(*c), {100, 150, 100, 100}, "C");
}

TEST_F(GroupLayout, VerticalLayoutStacksChildrenAndTheFitterSizesTheContainer) {
  auto* list = AddRect("List", nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0}});
  auto* layout = list->AddComponent<VerticalLayout>();
  layout->spacing = 10;
  layout->padding = {0, 0, 5, 5};
  layout->childAlignment = ChildAlignment::UpperCenter;
  // The list starts with no height, so the 130 comes from the fitter: padding 5 + 5, children 30 +
  // 50 + 20 and two gaps of 10. The width stays 300, as only the vertical fit is set.
  list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto* a = AddRect("A", list, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {100, 30}});
  auto* b = AddRect("B", list, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {200, 50}});
  auto* c = AddRect("C", list, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {100, 20}});
  Frames(1);
  ExpectBox(CanvasBox(*list), {0, 0, 300, 130}, "list");
  ExpectBox(CanvasBox(*a), {100, 5, 100, 30}, "A");
  ExpectBox(CanvasBox(*b), {50, 45, 200, 50}, "B");
  ExpectBox(CanvasBox(*c), {100, 105, 100, 20}, "C");

  // Two changes go into one frame. Without B its gap goes as well, giving 5 + 30 + 10 + 20 + 5 =
  // 70, and controlled children take the list's 300 in place of their own width.
  layout->childControlWidth = true;
  b->SetActive(false);
  Frames(1);
  ExpectBox(CanvasBox(*list), {0, 0, 300, 70}, "list without B");
  ExpectBox(CanvasBox(*c), {0, 45, 300, 20}, "C at full width");
}

TEST_F(GroupLayout, FitterGivesATextItsMeasuredSize) {
  auto* label = AddRect("Label", nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10}});
  auto* text = label->AddComponent<Text>();
  text->text = "Fit me";
  text->fontSize = 40;
  auto* fitter = label->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
  Frames(1);
  TextStyle style;
  style.size = 40;
  const Vec2 measured = fonts->Measure("Fit me", style);
  // Keeps the comparison from passing on an empty measurement, and makes sure that the label
  // really had to grow from its initial width of 10.
  ASSERT_GT(measured.x, 40);
  ExpectBox(CanvasBox(*label), {0, 0, measured.x, measured.y}, "label");
}

// Unchanged frames: the cache must see every kind of change a frame can bring, so that a frame after
// each gives the rectangles a forced pass gives, and a frame without any runs no pass.
class CachedLayout : public UiScene {
 protected:
  // The parts depend on one another: the text sizes the label, the label and item set the stack's
  // height, and the stretched child follows the item. A change at one end must therefore travel
  // through the tree. The grid beside them covers cells with and without a rectangle.
  void SetUp() override {
    UiScene::SetUp();
    stack = AddRect("Stack", nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0}});
    stackLayout = stack->AddComponent<VerticalLayout>();
    stackLayout->spacing = 10;
    stackFitter = stack->AddComponent<ContentSizeFitter>();
    stackFitter->verticalFit = FitMode::PreferredSize;
    label = AddRect("Label", stack, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {100, 10}});
    text = label->AddComponent<Text>();
    text->text = "Short";
    label->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    label->GetComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    item = AddRect("Item", stack, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {120, 40}});
    stretched = AddRect("Stretched", item, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-10, -10}});
    grid = AddRect("Grid", nullptr, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {500, 300}});
    gridLayout = grid->AddComponent<GridLayout>();
    gridLayout->columns = 2;
    gridLayout->cellSize = {100, 60};
    for (int k = 0; k < 3; ++k) cells.push_back(AddRect("Cell" + std::to_string(k), grid));
    worldCell = engine.CreateObject("World", grid);  // no rectangle: placed by its position
    // Lies outside both layout groups, as a new parent for a cell that leaves the grid.
    other = AddRect("Other", nullptr, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 200}});
    // The tests start from a tree that has already been laid out, so later differences come from
    // the change they make.
    Frames(2);
  }

  // What the pass resolves, object by object, in tree order.
  std::vector<float> Resolved() {
    std::vector<float> out;
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      const Vec3 p = o.transform.localPosition;
      out.insert(out.end(), {p.x, p.y});
      // Includes the position and size fields as well as the resolved rectangle, since groups and
      // fitters write those too. An object without a rectangle adds only its x and y, so adding or
      // removing objects changes the list's length.
      if (const RectTransform* rt = o.rect())
        out.insert(out.end(), {rt->rect.x, rt->rect.y, rt->rect.w, rt->rect.h, rt->anchoredPosition.x,
                               rt->anchoredPosition.y, rt->sizeDelta.x, rt->sizeDelta.y});
      // A destroyed child may still be listed until the engine drops it. Skipping it keeps the
      // snapshots before and after that moment comparable.
      for (auto* c : o.children())
        if (!c->IsDestroyed()) walk(*c);
    };
    engine.ForEachRootObject([&](GameObject* r) { walk(*r); });
    return out;
  }
  LayoutCache& cache() { return engine.GetSystem<UiSystem>()->layoutCache(); }

 public:  // for the table of changes
  using UiScene::AddRect;
  using UiScene::engine;
  using UiScene::renderer;
  GameObject *stack, *label, *item, *stretched, *grid, *worldCell, *other;
  VerticalLayout* stackLayout;
  GridLayout* gridLayout;
  ContentSizeFitter* stackFitter;
  Text* text;
  std::vector<GameObject*> cells;
};

struct Change {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  std::function<void(CachedLayout&)> apply;
};
// GoogleTest finds this by its name and the argument's type when it prints a parameter. Without it
// a failure would show the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// Most entries change an input of the layout. Three overwrite a result instead, a laid-out
// position, a resolved rectangle and the rectless cell's position, so comparing the inputs alone
// would not notice them.
const Change kChanges[] = {
    {"AnchoredPositionWritten", [](CachedLayout& t) { t.item->rect()->anchoredPosition.x += 7; }},
    {"ParentResizedUnderAStretchedChild", [](CachedLayout& t) { t.item->rect()->sizeDelta.x = 200; }},
    {"StackedChildDeactivated", [](CachedLayout& t) { t.label->SetActive(false); }},
    {"FittedLabelsTextChanged", [](CachedLayout& t) { t.text->text = "A much longer text"; }},
    {"FittedLabelsFontSizeChanged", [](CachedLayout& t) { t.text->fontSize = 60; }},
    {"StackSpacingChanged", [](CachedLayout& t) { t.stackLayout->spacing = 30; }},
    {"FitterTurnedOnForAnAxis", [](CachedLayout& t) { t.stackFitter->horizontalFit = FitMode::PreferredSize; }},
    {"GridColumnsChanged", [](CachedLayout& t) { t.gridLayout->columns = 3; }},
    {"GridDisabledAndItsCellMovedMeanwhile",
     [](CachedLayout& t) {
       // A disabled grid no longer places its children, so the offset written next must take
       // effect and not be replaced by the cell's old place.
       t.gridLayout->SetEnabled(false);
       t.cells[0]->rect()->anchoredPosition = {1, 2};
     }},
    {"CellMovedToAnotherParent", [](CachedLayout& t) { t.cells[1]->SetParent(t.other); }},
    {"CellsReordered", [](CachedLayout& t) { t.cells[2]->SetSiblingIndex(0); }},
    {"CellAdded", [](CachedLayout& t) { t.AddRect("New", t.grid); }},
    {"CellDestroyed", [](CachedLayout& t) { t.engine.Destroy(t.cells[0]); }},
    {"LaidOutPositionOverwritten", [](CachedLayout& t) { t.cells[1]->transform.localPosition.x = 5; }},
    {"ResolvedRectangleOverwritten", [](CachedLayout& t) { t.stretched->rect()->rect.w = 1; }},
    {"RectlessCellsPositionOverwritten", [](CachedLayout& t) { t.worldCell->transform.localPosition.y = 3; }},
    {"CanvasTurnedLandscape", [](CachedLayout& t) { t.renderer->settings().canvasSize = Vec2{1920, 1080}; }},
};

class CachedLayoutChange : public CachedLayout, public ::testing::WithParamInterface<Change> {};

// Takes three snapshots: after the change but before a frame, after an ordinary frame that may use
// the cache, and after a pass that cannot. The last one is the reference, so the table needs no
// expected numbers.
TEST_P(CachedLayoutChange, IsLaidOutOnTheNextFrame) {
  GetParam().apply(*this);
  const std::vector<float> stale = Resolved();
  Frames(1);
  const std::vector<float> framed = Resolved();
  // Dropping the cache first is what makes the next call a real pass. Otherwise the reference
  // could be the very result under test.
  cache().Invalidate();
  LayoutAll(engine);
  const std::vector<float> forced = Resolved();
  // If the change left the rectangles as a pass would set them, a cache that missed it would pass
  // the check below. A new entry in the table must therefore move something or spoil a result.
  ASSERT_NE(stale, forced) << "the change needs no pass, so it shows nothing";
  EXPECT_EQ(framed, forced) << "the frame's rectangles are not those of a forced pass";
}

INSTANTIATE_TEST_SUITE_P(Changes, CachedLayoutChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(CachedLayout, AFrameWithoutChangesRunsNoPass) {
  // Only differences from this count matter, since building the tree has already run passes.
  const int passes = cache().passes();
  Frames(3);
  EXPECT_EQ(cache().passes(), passes);
  const std::vector<float> before = Resolved();
  text->color = Color::FromBytes(1, 2, 3);  // drawn differently, laid out the same
  Frames(1);
  EXPECT_EQ(cache().passes(), passes);
  item->rect()->sizeDelta.y = 80;
  Frames(1);
  // Checks only that the count grew, leaving open how many passes one change takes. The comparison
  // after it shows that the pass really moved something.
  EXPECT_GT(cache().passes(), passes);
  EXPECT_NE(Resolved(), before);
}

}  // namespace
}  // namespace uitest
