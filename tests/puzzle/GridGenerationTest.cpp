// The playing grid and the figure preview as the generators build them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/LogCapture.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Layout.h"
#include "engine/ui/CameraPlace.h"
#include "puzzle/GoalView.h"
#include "puzzle/GridClear.h"
#include "puzzle/GridPreviewGeneration.h"
#include "puzzle/PreviewCemeraSize.h"
#include "puzzle/PreviewGridSize.h"
#include "puzzle/RenderCameraSize.h"
#include "puzzle/GridScene.h"

namespace {

using puzzle::Triangle;
using puzzletest::GridScene;
using Dir = Triangle::Direction;

float RotationOf(engine::GameObject* cell) { return cell->parent()->transform.localEulerAngles.z; }

TEST(GridGeneration, DefaultGridNamesDirectionsAndRotations) {
  engine::Engine engine;
  GridScene grid(engine);
  engine.Step();

  ASSERT_EQ(grid.created, 1);
  ASSERT_EQ(grid.raised, grid.generation->trianglesMatrix);
  ASSERT_EQ(grid.raised->size(), 10u);
  const auto& roots = grid.container->children();
  ASSERT_EQ(roots.size(), 100u);
  for (int k = 0; k < 100; ++k) {
    const std::string name = "Triangle_" + std::to_string(k);
    EXPECT_EQ(roots[std::size_t(k)]->name(), name);
    EXPECT_EQ(roots[std::size_t(k)]->children()[0]->name(), name);
    EXPECT_EQ(roots[std::size_t(k)]->transform.localPosition, (engine::Vec3{0, 0, 0}));
  }
  EXPECT_EQ(grid.generation->indexName, 100);

  struct Case { int i, j; Dir direction; float rotation; };
  for (const Case& c : {Case{0, 0, Dir::Right, 0}, Case{0, 1, Dir::Left, 180}, Case{1, 0, Dir::Left, 180},
                        Case{9, 9, Dir::Right, 0}, Case{4, 7, Dir::Left, 180}}) {
    engine::GameObject* cell = grid.Cell(c.i, c.j);
    const auto* t = cell->GetComponent<Triangle>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->direction, c.direction) << c.i << "," << c.j;
    EXPECT_EQ(t->i, c.i);
    EXPECT_EQ(t->j, c.j);
    EXPECT_EQ(RotationOf(cell), c.rotation) << c.i << "," << c.j;
    EXPECT_EQ(cell->parent(), roots[std::size_t(c.i * 10 + c.j)]) << "row-major creation order";
  }
  // Every cell starts with the template's clear material, so a fresh grid is an empty figure.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) EXPECT_EQ(grid.Material(i, j), grid.materials.clear);
}

// With an odd column count the extra flip per line makes each line start like the one above.
TEST(GridGeneration, ThreeByFiveFollowsTheFlipCount) {
  engine::Engine engine;
  GridScene grid(engine, 3, 5);
  engine.Step();
  ASSERT_EQ(grid.container->children().size(), 15u);
  EXPECT_EQ(grid.Cell(1, 0)->GetComponent<Triangle>()->direction, Dir::Right);
  EXPECT_EQ(grid.Cell(2, 0)->GetComponent<Triangle>()->direction, Dir::Right);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 5; ++j) {
      const int k = i * 6 + j;
      EXPECT_EQ(grid.Cell(i, j)->GetComponent<Triangle>()->direction, k % 2 == 0 ? Dir::Right : Dir::Left) << i << "," << j;
      EXPECT_EQ(RotationOf(grid.Cell(i, j)), k % 2 == 0 ? 0.f : 180.f) << i << "," << j;
    }
}

// Template, rotations and layout together: between the centre lines of the first and last line,
// every point of the grid lies in exactly one cell's triangle (no gap, no overlap).
TEST(GridGeneration, CellsTileTheGridWithoutGapOrOverlap) {
  engine::Engine engine;
  GridScene grid(engine);
  engine.Step();
  engine::ui::ResolveLayout(*grid.container);

  const engine::Vec2 first = grid.Cell(0, 0)->WorldPosition(), last = grid.Cell(9, 9)->WorldPosition();
  EXPECT_NEAR(grid.Cell(0, 1)->WorldPosition().x - first.x, puzzletest::kCellWidth, 1e-5);
  EXPECT_NEAR(first.y - grid.Cell(1, 0)->WorldPosition().y, puzzletest::kCellHeight, 1e-5);
  const float left = first.x - puzzletest::kCellWidth / 2, right = last.x + puzzletest::kCellWidth / 2;
  std::vector<engine::MeshRenderer*> renderers;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) renderers.push_back(grid.Cell(i, j)->GetComponent<engine::MeshRenderer>());
  int samples = 0;
  // An irrational step keeps the samples off the edges, where two triangles both count.
  for (float y = last.y + 0.0137f; y < first.y; y += 0.0731f)
    for (float x = left + 0.0093f; x < right; x += 0.0617f) {
      int inside = 0;
      for (auto* r : renderers) inside += r->Contains(r->gameObject().WorldMatrix(), {x, y}) ? 1 : 0;
      ASSERT_EQ(inside, 1) << "at " << x << ", " << y;
      ++samples;
    }
  EXPECT_GT(samples, 5000);
}

TEST(GridGeneration, WithoutATemplateBuildsNothingAndSaysWhy) {
  engine::Engine engine;
  GridScene grid(engine);
  grid.generation->triangleTemplate = nullptr;
  enginetest::LogCapture log;
  engine.Step();
  EXPECT_TRUE(grid.container->children().empty());
  EXPECT_EQ(log.Of(engine::LogType::Error).size(), 1u);
  EXPECT_EQ(grid.created, 1);  // listeners still get a (cell-less) matrix of the right size
  EXPECT_EQ(grid.raised->size(), 10u);
}

TEST(GridClear, ClearsEveryCellButNotTheHistory) {
  engine::Engine engine;
  GridScene grid(engine, 3, 4);
  auto* clear = engine.CreateObject("Clear")->AddComponent<puzzle::GridClear>();
  clear->clearMaterial = grid.materials.clear;
  grid.generation->createEvent.Connect([clear](const puzzle::CellMatrixRef& m) { clear->SetMatrix(m); });
  engine.Step();
  grid.Material(0, 0) = grid.materials.top;
  grid.Material(2, 3) = grid.materials.right;
  clear->Clear();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(grid.Material(i, j), grid.materials.clear);
}

// The figure preview -------------------------------------------------------------------------

struct PreviewScene {
  engine::Engine engine;
  puzzle::FaceMaterials materials{puzzletest::MakeMaterial("top"), puzzletest::MakeMaterial("left"),
                                  puzzletest::MakeMaterial("right"), puzzletest::MakeMaterial("frame")};
  puzzle::GridPreviewGeneration* preview = nullptr;
  std::vector<engine::GameObject*> containers;

  explicit PreviewScene(int containerCount) {
    for (int k = 0; k < containerCount; ++k)
      containers.push_back(puzzletest::MakeGridContainer(engine, "Preview" + std::to_string(k), 1, 1));
    preview = engine.CreateObject("PreviewGenerator")->AddComponent<puzzle::GridPreviewGeneration>();
    preview->grid = containers;
    preview->triangleTemplate = puzzletest::MakeCellTemplate(engine, materials.clear, false);
  }

  // Lines x columns, row-major; entry 0 has `first`, the others alternate; materials cycle.
  puzzle::TriangleList Figure(int lines, int columns, Dir first) const {
    puzzle::TriangleList figure;
    const engine::MaterialRef faces[] = {materials.top, materials.left, materials.right};
    for (int i = 0; i < lines; ++i)
      for (int j = 0; j < columns; ++j)
        figure.emplace_back(i, j, (i + j) % 2 == 0 ? first : puzzle::Reversed(first), faces[(i * columns + j) % 3]);
    return figure;
  }
  static engine::MaterialRef MaterialOf(engine::GameObject* root) {
    return root->children()[0]->GetComponent<engine::MeshRenderer>()->material;
  }
};

TEST(GridPreviewGeneration, TwoByThreeFigureWithBorder) {
  struct Case { Dir first; float z0; };
  for (const Case& c : {Case{Dir::Left, 0}, Case{Dir::Right, 180}}) {
    PreviewScene scene(2);
    const auto figure = scene.Figure(2, 3, c.first);
    enginetest::LogCapture log;
    scene.preview->Create(figure);

    EXPECT_EQ(log.Of(engine::LogType::Log), std::vector<std::string>{"countColumn: 3 ,countLine: 2"});
    EXPECT_EQ(scene.preview->countColumn, 3);
    EXPECT_EQ(scene.preview->countLine, 2);
    for (int k = 0; k < 2; ++k) {
      engine::GameObject* container = scene.containers[std::size_t(k)];
      EXPECT_EQ(container->GetComponent<engine::ui::GridLayout>()->columns, 5);
      const auto& cells = container->children();
      ASSERT_EQ(cells.size(), 20u);
      for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 5; ++col) {
          engine::GameObject* root = cells[std::size_t(r * 5 + col)];
          // Each cell is made in the first container, then in the second, before the next cell.
          EXPECT_EQ(root->name(), "Triangle_" + std::to_string(2 * (r * 5 + col) + k));
          EXPECT_EQ(root->transform.localEulerAngles.z, std::fmod(c.z0 + 180.f * float(r + col), 360.f))
              << "row " << r << " column " << col;
          const bool border = r == 0 || r == 3 || col == 0 || col == 4;
          const engine::MaterialRef expected = border ? scene.materials.clear : figure[std::size_t((r - 1) * 3 + col - 1)].material;
          EXPECT_EQ(PreviewScene::MaterialOf(root), expected) << "row " << r << " column " << col;
        }
      EXPECT_EQ(cells[0]->transform.localEulerAngles.z, c.z0);  // top-left border cell
      EXPECT_EQ(cells[6]->transform.localEulerAngles.z, c.z0);  // the figure's own (0, 0)
    }
  }
}

TEST(GridPreviewGeneration, EvenColumnCountStillAlternatesRows) {
  PreviewScene scene(1);
  scene.preview->Create(scene.Figure(1, 2, Dir::Left));
  const auto& cells = scene.containers[0]->children();
  ASSERT_EQ(cells.size(), 12u);  // 3 rows of 4
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(cells[std::size_t(r * 4 + col)]->transform.localEulerAngles.z, (r + col) % 2 == 0 ? 0.f : 180.f);
}

TEST(GridPreviewGeneration, AbsentEmptyAndShortFigures) {
  PreviewScene scene(1);
  {
    enginetest::LogCapture log;
    scene.preview->GetSize(nullptr);
    scene.preview->Generation(nullptr);
    EXPECT_EQ(log.Of(engine::LogType::Log), (std::vector<std::string>{"null", "null"}));
    EXPECT_TRUE(scene.containers[0]->children().empty());
  }
  scene.preview->Create({});
  EXPECT_TRUE(scene.containers[0]->children().empty());

  // Five entries covering a 2 x 3 box: the sixth figure cell keeps the template's look.
  auto figure = scene.Figure(2, 3, Dir::Left);
  figure.pop_back();
  scene.preview->Create(figure);
  const auto& cells = scene.containers[0]->children();
  ASSERT_EQ(cells.size(), 20u);
  EXPECT_EQ(PreviewScene::MaterialOf(cells[2 * 5 + 2]), figure[4].material);
  EXPECT_EQ(PreviewScene::MaterialOf(cells[2 * 5 + 3]), scene.materials.clear);
  EXPECT_EQ(scene.preview->indexName, 20);  // the running number survives builds
}

// Camera and rectangle sizing --------------------------------------------------------------

TEST(PreviewCemeraSize, ColumnsOverStartSize) {
  PreviewScene scene(0);
  auto* sizer = scene.engine.CreateObject("PreviewCamera")->AddComponent<puzzle::PreviewCemeraSize>();
  sizer->cam = sizer->gameObject().AddComponent<engine::Camera>();
  enginetest::LogCapture log;
  sizer->SetFigure(scene.Figure(3, 10, Dir::Right));
  EXPECT_EQ(log.Of(engine::LogType::Log), std::vector<std::string>{"countColumn: 10 ,countLine: 3"});
  EXPECT_FLOAT_EQ(sizer->currentCameraSize, 10);
  EXPECT_FLOAT_EQ(sizer->cam->orthographicSize, 2.5f);

  // No columns would give a camera of size 0, which draws nothing: the camera keeps its size.
  sizer->SetFigure({});
  EXPECT_FLOAT_EQ(sizer->currentCameraSize, 0);
  EXPECT_FLOAT_EQ(sizer->cam->orthographicSize, 2.5f);
}

TEST(RenderCameraSize, FollowsTheGridScale) {
  engine::Engine engine;
  engine::GameObject* gridRect = engine.CreateObject("Grid");
  gridRect->transform.localScale = {1.5f, 1.5f, 1};
  auto* sizer = engine.CreateObject("Camera")->AddComponent<puzzle::RenderCameraSize>();
  sizer->cam = sizer->gameObject().AddComponent<engine::Camera>();
  sizer->grid = gridRect;
  engine.Step();
  EXPECT_FLOAT_EQ(sizer->currentCameraSize, 18);
  EXPECT_FLOAT_EQ(sizer->cam->orthographicSize, 18);
}

TEST(PreviewGridSize, FactorCases) {
  struct Case { engine::Vec2 preview, measured; float factor; bool scaled; };
  const Case cases[] = {
      {{100, 100}, {100, 100}, 1, true},     // equal rectangles
      {{300, 600}, {100, 200}, 3, true},     // width is the tighter fit: pw - gw < ph - gh
      {{400, 300}, {100, 100}, 3, true},     // height is the tighter fit
      {{50, 400}, {100, 100}, 0.5f, true},   // shrinks too
      {{100, 100}, {0, 0}, 0, false},        // nothing measured: scale unchanged
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine::GameObject* preview = engine.CreateObject("Preview");
    engine::GameObject* measured = engine.CreateObject("Measured");
    preview->AddRect().rect = {0, 0, c.preview.x, c.preview.y};
    measured->AddRect().rect = {0, 0, c.measured.x, c.measured.y};
    preview->transform.localScale = {0.25f, 0.25f, 0.25f};
    auto* sizer = engine.CreateObject("Sizer")->AddComponent<puzzle::PreviewGridSize>();
    sizer->previewGrid = preview;
    sizer->grid = measured;
    engine.Step();
    const float expected = c.scaled ? c.factor : 0.25f;
    EXPECT_EQ(preview->transform.localScale, (engine::Vec3{expected, expected, expected}))
        << c.preview.x << "x" << c.preview.y << " in " << c.measured.x << "x" << c.measured.y;
  }
}

}  // namespace

namespace {

// The goal preview's camera shows the whole block, bound by whichever side is tighter for the view.
TEST(GoalViewFit, ShowsTheWholeBlockAtTheViewsAspect) {
  struct Case {
    engine::Vec2 block, view;
    float margin, expected;
  } cases[] = {
      {{4, 2}, {800, 400}, 0, 1},      // same aspect: both sides touch
      {{4, 1}, {800, 400}, 0, 1},      // wide block in a wide view: its width decides
      {{2, 3}, {800, 400}, 0, 1.5f},   // tall block: its height decides
      {{4, 2}, {800, 400}, 0.25f, 1.5f},
      {{0, 2}, {800, 400}, 0, 0},      // nothing to show: the camera is left alone
      {{4, 2}, {800, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const float size = engine::ui::FitOrthographicSize(c.block, c.view, c.margin);
    EXPECT_FLOAT_EQ(size, c.expected) << c.block.x << "x" << c.block.y << " in " << c.view.x << "x" << c.view.y;
    if (size <= 0) continue;
    const float ppu = c.view.y / (2 * size);  // pixels per world unit, as the camera draws
    EXPECT_LE(c.block.x * ppu, c.view.x + 1e-3f);
    EXPECT_LE(c.block.y * ppu, c.view.y + 1e-3f);
  }
}

}  // namespace
