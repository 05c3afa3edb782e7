// The win check on a painted grid, the stored completion flags, and the level start.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/ScratchFolder.h"
#include "engine/ui/RegisterUi.h"
#include "puzzle/CellGlow.h"
#include "puzzle/CheckStateFigure.h"
#include "puzzle/FigureText.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/GridPreviewGeneration.h"
#include "puzzle/LevelRun.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LoadFigure.h"
#include "puzzle/ProgressTypes.h"
#include "puzzle/PuzzleTypes.h"
#include "puzzle/SaveProgress.h"
#include "puzzle/WinState.h"
#include "shell/Panel.h"
#include "shell/ShellTypes.h"
#include "GridScene.h"
#include "PuzzleFixture.h"

namespace {

using puzzle::Face;
using puzzle::FigureEntry;
using Dir = puzzle::Triangle::Direction;

// 2 lines x 3 columns with a clear cell inside the box; its first cell is Right, as grid cell
// (i, j) of a 10-column grid is when i + j is even.
const std::vector<FigureEntry> kFigure = {
    {0, 0, Dir::Right, Face::Top},  {0, 1, Dir::Left, Face::Top},   {0, 2, Dir::Right, Face::Clear},
    {1, 0, Dir::Left, Face::Left},  {1, 1, Dir::Right, Face::Right}, {1, 2, Dir::Left, Face::Right},
};

// Level texts in a scratch resource folder: Levels/N.json.
struct LevelFolder {
  enginetest::ScratchFolder root;
  // Creating the folder again is harmless, so several levels can be written in a row. The
  // temporary stream closes at the end of its statement, so the text is on disk before a loader
  // asks for it.
  void Write(int number, const std::vector<FigureEntry>& figure) {
    std::filesystem::create_directories(root / "Levels");
    std::ofstream(root / ("Levels/" + std::to_string(number) + ".json")) << puzzle::WriteFigureText(figure);
  }
};

// Wires the win check by hand on one "Logic" object and starts on level 4 of 10. The tests paint,
// then read the counters and the prefs straight away, because the events are raised inside Check
// and need no frame.
class WinCheck : public ::testing::Test {
 protected:
  // Declared before the grid, which is built from it and so has to be destroyed first.
  engine::Engine engine;
  puzzletest::TestGrid grid{engine};
  LevelFolder folder;
  puzzle::LoadFigure* loader = nullptr;
  puzzle::WinState* win = nullptr;
  // Points into an object the engine holds. Once a test destroys that object, neither this pointer
  // nor Select may be used.
  puzzle::LevelSelector* selector = nullptr;
  int wins = 0, completes = 0;

  void SetUp() override {
    folder.Write(4, kFigure);
    folder.Write(9, kFigure);
    // Has to come before Select below, whose Load looks for the level files in this folder.
    engine.SetResources(std::make_unique<engine::Resources>(folder.root.Path()));
    auto* logic = engine.CreateObject("Logic");
    loader = logic->AddComponent<puzzle::LoadFigure>();
    loader->topMaterial = grid.materials.top;
    loader->leftMaterial = grid.materials.left;
    loader->rightMaterial = grid.materials.right;
    loader->clearMaterial = grid.materials.clear;
    auto* extract = logic->AddComponent<puzzle::FigureToMatrix>();
    extract->clearMaterial = grid.materials.clear;
    extract->SetMatrix(grid.Ref());
    win = logic->AddComponent<puzzle::WinState>();
    win->figureToMatrix = extract;
    win->checkStateFigure = logic->AddComponent<puzzle::CheckStateFigure>();
    win->loadFigure = loader;
    auto* save = logic->AddComponent<puzzle::SaveProgress>();
    // Counts and saves in one handler, so the save is done by the time the painting call returns
    // and the flag can be read at once.
    win->winEvent.Connect([this, save] { ++wins, save->Save(); });
    win->completeGameEvent.Connect([this, save] { ++completes, save->Save(); });
    selector = engine.CreateObject("Selection")->AddComponent<puzzle::LevelSelector>();
    Select(4, 10);
  }

  // The selector and the loaded figure have to change together: one gives the number to store and
  // tells whether the level is the last, the other gives the drawing to match. The last level is
  // number count - 1, so 9 of 10 ends the game and 4 of 10 does not.
  void Select(int number, int count) {
    selector->numberLevel = number;
    selector->countLevels = count;
    // A failed assertion leaves only this function. Called from SetUp it still keeps the test body
    // from running, but a test that calls Select itself carries on.
    ASSERT_NE(loader->Load(number), nullptr);
  }

  // The figure with its top-left cell at grid cell (top, left); each paint is checked as painting is.
  void PaintFigure(int top, int left) {
    // Clear entries are skipped, not erased, so whatever already lies on that cell stays. At (2,
    // 2) the five coloured cells go to (2,2), (2,3), (3,2), (3,3) and (3,4), and on an empty grid
    // only the last of them completes the match.
    for (const auto& e : kFigure)
      if (e.face != Face::Clear) Paint(top + e.i, left + e.j, e.face);
  }
  void Paint(int i, int j, Face face) {
    grid.Paint(i, j, face);
    win->Check();
  }
  // Gives 0 for a level without a stored flag, so it cannot tell a missing key from a stored 0;
  // HasKey is for that.
  int Ready(int number) { return engine.prefs().GetInt("level_ready_" + std::to_string(number)); }
};

// Paints straight on the grid and checks once per case. With a check after each paint, a case that
// spoils a finished figure would already have won before its last change.
TEST_F(WinCheck, WhatMatchesTheFigure) {
  struct Case {
    const char* name;
    int top, left;
    // Grid coordinates, not figure ones; Face::Clear erases the cell.
    std::vector<std::tuple<int, int, Face>> after;  // changed after the figure was painted
    bool wins;
    bool mirrored = false;  // the figure's columns painted right to left
  };
  const std::vector<Case> cases = {
      {"the exact figure", 2, 2, {}, true},
      {"two columns over", 2, 4, {}, true},
      {"one line down and one column over", 3, 3, {}, true},
      {"one column over: every triangle points the other way, another drawing", 2, 3, {}, false},
      {"one line down: flipped as well", 3, 2, {}, false},
      {"mirrored", 2, 2, {}, false, true},
      {"an extra cell outside the box", 2, 2, {{5, 7, Face::Top}}, false},
      {"the clear cell inside the box painted", 2, 2, {{2, 4, Face::Top}}, false},
      {"a wrong shade", 2, 2, {{3, 3, Face::Left}}, false},
      {"a cell missing", 2, 2, {{3, 2, Face::Clear}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so a cell left from the case before, such as (5, 7), would
    // spoil the next match.
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) grid.Paint(i, j, Face::Clear);
    // A win latches this flag and blocks further wins, so it is reset by hand for each case.
    win->isWin = false;
    wins = 0;
    // Mirroring sends column j to 2 - j, which keeps the same three-column box: figure column 0
    // lands on grid column 4 when left is 2.
    for (const auto& e : kFigure) grid.Paint(c.top + e.i, c.left + (c.mirrored ? 2 - e.j : e.j), e.face);
    for (const auto& [i, j, face] : c.after) grid.Paint(i, j, face);
    win->Check();
    EXPECT_EQ(win->isWin, c.wins);
    EXPECT_EQ(wins, c.wins ? 1 : 0);
  }
}

TEST_F(WinCheck, LevelFourOfTenStoresItsFlagAndRaisesWin) {
  PaintFigure(2, 2);
  EXPECT_TRUE(win->isWin);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Ready(4), 1);
  // Winning a level must not mark the one after it.
  EXPECT_EQ(Ready(5), 0);
}

TEST_F(WinCheck, TheLastLevelCompletesTheGame) {
  Select(9, 10);
  PaintFigure(2, 2);
  EXPECT_EQ(completes, 1);
  // The last level raises the completion event in place of the win event, yet its own flag is
  // still stored.
  EXPECT_EQ(wins, 0);
  EXPECT_EQ(Ready(9), 1);
}

// The rounds share the grid and the counters. From the second round on the figure is already
// complete, so every single paint is checked against a full match.
TEST_F(WinCheck, NeverWonInFreeModeAfterAllLevelsOrWhileSwitchedOff) {
  struct Case {
    const char* name;
    bool freeMode, allComplete, active;
  };
  for (const Case c : {Case{"free mode", true, false, true}, Case{"all complete", false, true, true},
                       Case{"switched off", false, false, false}}) {
    SCOPED_TRACE(c.name);
    selector->isFreeMode = c.freeMode;
    selector->isAllComplete = c.allComplete;
    win->isActive = c.active;
    PaintFigure(2, 2);
    EXPECT_FALSE(win->isWin);
    EXPECT_EQ(wins + completes, 0);
    // Asks for the key itself, since a stored 0 would pass a check through Ready.
    EXPECT_FALSE(engine.prefs().HasKey("level_ready_4"));
  }
}

TEST_F(WinCheck, ALevelWinsOncePerScene) {
  PaintFigure(2, 2);
  // Breaks the match so that the next paint completes it anew; the count must stay at 1 all the
  // same.
  Paint(2, 2, Face::Clear);
  Paint(2, 2, Face::Top);  // matches again
  PaintFigure(2, 2);
  EXPECT_EQ(wins, 1);
}

TEST_F(WinCheck, TheInterstitialWindowIsOfferedWhenASchedulerExists) {
  std::vector<double> offered;
  // The hook is static and captures a local by reference, so it has to be removed before this test
  // returns, or a win in a later test would call into a dead vector.
  puzzle::WinState::SetShowWindowHook([&](double delay) { offered.push_back(delay); });
  PaintFigure(2, 2);
  puzzle::WinState::SetShowWindowHook(nullptr);
  // One offer with a delay of 1.0, and the win event is still raised beside it.
  EXPECT_EQ(offered, std::vector<double>{1.0});
  EXPECT_EQ(wins, 1);
}

TEST_F(WinCheck, AMissingLevelIsNeverWonNotEvenByAnEmptyGrid) {
  // A second loader is used because the fixture's own already holds level 4. Only levels 4 and 9
  // were written, so 7 finds no file and the figure stays empty.
  puzzle::LoadFigure* empty = engine.CreateObject("Other")->AddComponent<puzzle::LoadFigure>();
  EXPECT_EQ(empty->Load(7), nullptr);
  win->loadFigure = empty;
  Paint(0, 0, Face::Top);
  Paint(0, 0, Face::Clear);  // painted and erased: the grid is empty, like the figure
  EXPECT_FALSE(win->isWin);
  EXPECT_EQ(wins, 0);
}

TEST_F(WinCheck, TheTestSwitchRaisesWinOnceOnTheNextFrame) {
  win->ff = true;
  engine.Step();
  // The second frame shows that the switch was cleared by the first and does not raise the event
  // again.
  engine.Step();
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(win->ff);
}

TEST_F(WinCheck, WithoutASelectionStateTheLevelScenesOwnNumberIsStored) {
  engine.Destroy(&selector->gameObject());
  // A frame is run so that the destruction has taken effect before Instance is read.
  engine.Step();
  ASSERT_EQ(puzzle::LevelSelector::Instance(), nullptr);
  // With the selector gone, this component is the only source of the level number; 4 is also the
  // figure that SetUp loaded.
  engine.CreateObject("Run")->AddComponent<puzzle::LevelRun>()->numberLevel = 4;
  PaintFigure(2, 2);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Ready(4), 1);
}

// The level start: the canvas animator's trigger, the preview panel, the figure and its preview.
constexpr const char* kLevelScene = R"({
  "materials": {"top": {}, "left": {}, "right": {}, "clear": {}},
  "templates": {"PreviewCell": {"children": [{"name": "Tri", "components": [{"type": "MeshRenderer", "mesh": "triangle"}]}]}},
  "objects": [
    {"name": "Canvas", "components": [
       {"type": "Animator", "controller": {"parameters": {"levelRun": "trigger", "levelRunEndGame": "trigger", "previewOn": false}, "states": {"Idle": {}}}},
       {"type": "CanvasAnimator"},
       {"type": "PanelMain", "list": [{"object": "Canvas/Preview"}]}],
     "children": [{"name": "Preview", "components": [{"type": "Panel", "activeName": "previewOn"},
                                                     {"type": "PanelItem", "panel": {"object": "Canvas/Preview"}, "key": "previewPanel"}]}]},
    {"name": "PreviewGrid", "rect": {"size": [5, 3]}, "components": [
       {"type": "GridLayout", "columns": 4, "cellSize": [0.8660254, 0.5]},
       {"type": "GridPreviewGeneration", "grid": [{"object": "PreviewGrid"}], "triangleTemplate": {"template": "PreviewCell"}}]},
    {"name": "Logic", "components": [
       {"type": "LoadFigure", "topMaterial": {"material": "top"}, "leftMaterial": {"material": "left"},
        "rightMaterial": {"material": "right"}, "clearMaterial": {"material": "clear"}},
       {"type": "LevelRun", "numberLevel": 4, "loadFifure": {"object": "Logic"}, "gridPreviewGeneration": {"object": "PreviewGrid"}}]}]})";

TEST(LevelRun, StartsTheLevel) {
  // The scene text names its components by type, so the types have to be registered before it is
  // loaded.
  engine::RegisterRenderTypes();
  engine::ui::RegisterUiTypes();
  engine::RegisterAnimator();
  puzzle::RegisterPuzzleTypes();
  puzzle::RegisterProgressTypes();
  shell::RegisterShellTypes();
  struct Case {
    const char* name;
    bool selector, freeMode, allComplete;
    int selected;
    const char* trigger;
    bool previewOpen;
    int number;
  };
  // Only levels 4 and 9 have files. Numbers 0 and 12 therefore stand for starts in which no figure
  // and no preview cells may appear.
  const Case cases[] = {
      {"no selection state: the scene's own level", false, false, false, 0, "levelRun", true, 4},
      {"the selected level", true, false, false, 9, "levelRun", true, 9},
      {"free mode", true, true, false, 0, "levelRunEndGame", false, 0},
      {"all levels complete", true, false, true, 12, "levelRunEndGame", false, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    LevelFolder folder;
    folder.Write(4, kFigure);
    folder.Write(9, kFigure);
    engine.SetResources(std::make_unique<engine::Resources>(folder.root.Path()));
    // The selector is made before the scene is loaded, so that it is already there when the level
    // starts.
    if (c.selector) {
      auto* s = engine.CreateObject("Selection")->AddComponent<puzzle::LevelSelector>();
      s->numberLevel = c.selected;
      s->isFreeMode = c.freeMode;
      s->isAllComplete = c.allComplete;
    }
    // Opened before the load to catch messages from both the loading and the first frame.
    enginetest::LogCapture log;
    ASSERT_TRUE(engine::LoadSceneText(engine, "level.json", kLevelScene)) << ::testing::PrintToString(log.Of(engine::LogType::Error));
    engine.Step();
    auto* animator = engine.FindPath("Canvas")->GetComponent<engine::Animator>();
    // The scene's controller has one state and no transitions, so a raised trigger stays set and
    // can be read after the frame.
    EXPECT_TRUE(animator->IsTriggerSet(c.trigger));
    EXPECT_EQ(engine.FindPath("Canvas/Preview")->GetComponent<shell::Panel>()->isActive, c.previewOpen);
    auto* run = engine.FindPath("Logic")->GetComponent<puzzle::LevelRun>();
    EXPECT_EQ(run->numberLevel, c.number);
    const bool loaded = c.number == 4 || c.number == 9;
    // The count includes the clear entry: 6 for a loaded figure, not 5.
    EXPECT_EQ(run->loadFifure->GetDataFigure().size(), loaded ? kFigure.size() : 0u);
    // The preview: the 2 x 3 figure inside a one-cell border.
    EXPECT_EQ(engine.FindPath("PreviewGrid")->children().size(), loaded ? 4u * 5u : 0u);
    // Free painting has no figure to miss: no warning about "Levels/0".
    if (c.freeMode) {
      EXPECT_TRUE(log.Of(engine::LogType::Warning).empty()) << ::testing::PrintToString(log.Of(engine::LogType::Warning));
    }
  }
}

}  // namespace

namespace {

// The solved figure's sweep: every place across the figure is dark as it starts and as it ends, and
// the band reaches full light at each place once, later the further right the place lies.
TEST(CellGlowSweep, EveryPlaceIsLitOnceFromLeftToRight) {
  // Starts below 0 so that the first place passes the strict comparison even if its peak falls at
  // time 0.
  float lastPeak = -1;
  for (const float place : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
    EXPECT_EQ(puzzle::CellGlow::SweepLight(place, 0), 0) << place;
    EXPECT_EQ(puzzle::CellGlow::SweepLight(place, 1), 0) << place;
    float peak = 0, at = 0;
    // Samples the sweep in steps of 0.01; the strict comparison keeps the earliest of equal peaks.
    for (int k = 0; k <= 100; ++k)
      if (const float light = puzzle::CellGlow::SweepLight(place, k / 100.f); light > peak) peak = light, at = k / 100.f;
    // The threshold is below 1 because the true maximum may fall between two samples.
    EXPECT_GT(peak, 0.95f) << place;
    EXPECT_GT(at, lastPeak) << place;
    lastPeak = at;
  }
}

}  // namespace
