// A level's unfinished drawing and its undo history kept in the prefs store and given back to the
// next scene of the same level (a new grid, with materials of its own).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/LogCapture.h"
#include "puzzle/DrawingStore.h"
#include "puzzle/SetColor.h"
#include "puzzle/TriangleState.h"
#include "PuzzleFixture.h"

namespace {

using puzzle::Face;

// One level scene: a grid, the painter, the history and the store wired as the level scene wires them.
struct LevelScene {
  puzzletest::TestGrid grid;
  puzzle::SetColor* painter;
  puzzle::TriangleState* history;
  puzzle::DrawingStore* store;

  explicit LevelScene(engine::Engine& engine) : grid(engine) {
    auto* logic = engine.CreateObject("Logic");
    painter = logic->AddComponent<puzzle::SetColor>();
    history = logic->AddComponent<puzzle::TriangleState>();
    store = logic->AddComponent<puzzle::DrawingStore>();
    store->triangleState = history;
    store->topMaterial = grid.materials.top;
    store->leftMaterial = grid.materials.left;
    store->rightMaterial = grid.materials.right;
    store->clearMaterial = grid.materials.clear;
    store->numberLevel = 3;
    painter->oldStateEvent.Connect([this](engine::GameObject* c) { history->SaveOldState(c); });
    painter->newStateEvent.Connect([this](engine::GameObject* c) { history->SaveNewState(c); });
    history->changeEvent.Connect([this] { store->Store(); });
    history->SetMatrix(grid.Ref());
    store->Restore(grid.Ref());
  }

  void Stroke(std::initializer_list<std::pair<int, int>> cells, Face face) {
    painter->SelectMaterial(grid.materials.Of(face), puzzle::SetColor::Mode::Draw);
    history->ActiveSaveState();
    for (const auto& [i, j] : cells) painter->Set(grid.Cell(i, j));
    history->DeactiveSaveState();
  }
};

TEST(DrawingStore, TheNextSceneOfTheLevelGetsTheDrawingAndItsHistoryBack) {
  engine::Engine engine;
  {
    LevelScene first(engine);
    first.Stroke({{2, 2}, {2, 3}}, Face::Top);
    first.Stroke({{2, 2}}, Face::Left);  // recoloured
    first.Stroke({{7, 7}}, Face::Right);
    first.history->PrevState();  // the right cell undone, still to redo
  }
  EXPECT_EQ(engine.prefs().GetInt("drawing_3_count"), 4);
  EXPECT_EQ(engine.prefs().GetInt("drawing_3_applied"), 2);

  LevelScene next(engine);
  EXPECT_EQ(next.grid.Material(2, 2), next.grid.materials.left);
  EXPECT_EQ(next.grid.Material(2, 3), next.grid.materials.top);
  EXPECT_EQ(next.grid.Material(7, 7), next.grid.materials.clear);
  EXPECT_EQ(next.history->AppliedSteps(), 2);
  next.history->NextState();
  EXPECT_EQ(next.grid.Material(7, 7), next.grid.materials.right);
  next.history->PrevState();
  next.history->PrevState();
  EXPECT_EQ(next.grid.Material(2, 2), next.grid.materials.top);  // the step before the recolouring

  // A stroke after the undos replaces the undone steps in the store as in the history.
  next.Stroke({{0, 0}}, Face::Right);
  EXPECT_EQ(engine.prefs().GetInt("drawing_3_count"), 3);
  EXPECT_FALSE(engine.prefs().HasKey("drawing_3_3"));
  LevelScene third(engine);
  EXPECT_EQ(third.history->newTriangleStateList.size(), 2u);
  EXPECT_EQ(third.grid.Material(0, 0), third.grid.materials.right);
  EXPECT_EQ(third.grid.Material(2, 2), third.grid.materials.top);
}

TEST(DrawingStore, AnEmptiedDrawingOrAWinDropsTheRecord) {
  engine::Engine engine;
  LevelScene scene(engine);
  scene.Stroke({{1, 1}}, Face::Top);
  scene.Stroke({{1, 1}}, Face::Clear);  // erased: nothing left to resume
  EXPECT_FALSE(engine.prefs().HasKey("drawing_3_count"));
  EXPECT_TRUE(engine.prefs().All().empty());

  scene.Stroke({{4, 4}}, Face::Left);
  ASSERT_TRUE(engine.prefs().HasKey("drawing_3_count"));
  scene.store->Drop();  // won
  EXPECT_TRUE(engine.prefs().All().empty());
  scene.Stroke({{5, 5}}, Face::Left);  // nothing more is kept in this scene
  EXPECT_TRUE(engine.prefs().All().empty());
}

TEST(DrawingStore, ARecordThatDoesNotFitTheGridOpensTheLevelFreshWithAWarning) {
  engine::Engine engine;
  engine.prefs().SetInt("drawing_3_count", 2);
  engine.prefs().SetInt("drawing_3_applied", 1);
  engine.prefs().SetInt("drawing_3_0", 1 << 20 | 1 << 18 | 2);        // cell (2, 0) top: fits
  engine.prefs().SetInt("drawing_3_1", 40 << 8 | 1 << 18 | 1 << 20);  // column 40 of a 10-column grid
  enginetest::LogCapture log;
  LevelScene scene(engine);
  EXPECT_EQ(scene.grid.Material(2, 0), scene.grid.materials.clear);
  EXPECT_TRUE(scene.history->newTriangleStateList.empty());
  EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
  EXPECT_TRUE(engine.prefs().All().empty());
}

}  // namespace
