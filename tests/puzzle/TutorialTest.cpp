// The tutorial of level 1: its steps, the controls it opens one after another, its animators'
// parameters, its start and the menu's automatic opening of level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Selectable.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LevelState.h"
#include "puzzle/Levels.h"
#include "puzzle/TouchState.h"
#include "puzzle/TutorialAnimator.h"
#include "puzzle/TutorialCompleteState.h"
#include "puzzle/TutorialControllerUI.h"
#include "puzzle/TutorialLoadLevel.h"
#include "puzzle/TutorialMain.h"
#include "puzzle/TutorialStart.h"
#include "puzzle/WinState.h"
#include "PuzzleFixture.h"

namespace {

using puzzle::TutorialMain;

engine::Animator* MakeAnimator(engine::Engine& engine, const std::string& name, std::vector<std::string> bools) {
  auto* a = engine.CreateObject(name)->AddComponent<engine::Animator>();
  engine::AnimatorController c;
  for (auto& b : bools) c.parameters.push_back({b, false, false});
  c.states.push_back({"Idle"});
  a->SetController(std::move(c));
  return a;
}

class Tutorial : public ::testing::Test {
 protected:
  engine::Engine engine;
  puzzletest::TestGrid grid{engine, 4, 4};
  TutorialMain* main = nullptr;
  puzzle::TouchState* touch = nullptr;
  puzzle::WinState* win = nullptr;
  puzzle::TutorialAnimator* anim = nullptr;
  std::vector<engine::ui::Button*> colour;
  engine::ui::Button* undo = nullptr;
  int ends = 0;

  void SetUp() override {
    auto* logic = engine.CreateObject("Logic");
    touch = logic->AddComponent<puzzle::TouchState>();
    touch->activeMove = touch->activeZoom = true;  // as a normal level sets them up
    win = logic->AddComponent<puzzle::WinState>();
    auto* ui = logic->AddComponent<puzzle::TutorialControllerUI>();
    for (int k = 1; k <= 3; ++k) colour.push_back(engine.CreateObject("Colour" + std::to_string(k))->AddComponent<engine::ui::Button>());
    undo = engine.CreateObject("Undo")->AddComponent<engine::ui::Button>();
    ui->colorButton1 = colour[0];
    ui->colorButton2 = colour[1];
    ui->colorButton3 = colour[2];
    ui->buttonsBlock = {undo};
    ui->touchState = touch;
    anim = logic->AddComponent<puzzle::TutorialAnimator>();
    anim->tutorialAnimator = MakeAnimator(engine, "Masks", {"ButtonMask_1", "ButtonMask_2", "ButtonMask_3", "GridMask_Top", "GridMask_Left", "GridMask_Right"});
    anim->handAnimator = MakeAnimator(engine, "Hand", {"button_1_move", "button_2_move", "button_3_move", "end"});
    anim->moveHandAnimator = MakeAnimator(engine, "MoveHand", {"active"});
    anim->zoomHandAnimator = MakeAnimator(engine, "ZoomHand", {"active"});
    anim->moveHandAnimator->gameObject().SetActive(false);
    anim->zoomHandAnimator->gameObject().SetActive(false);
    main = logic->AddComponent<TutorialMain>();
    main->winState = win;
    main->touchState = touch;
    main->tutorialAnimator = anim;
    main->tutorialControllerUI = ui;
    main->topTriangles = {{0, 0}, {0, 1}};
    main->leftTriangles = {{1, 0}, {1, 1}};
    main->rightTriangles = {{2, 0}, {2, 1}};
    main->SetMatrix(grid.Ref());
    main->endTutorial.Connect([this] { ++ends; });
    engine.Step();
  }

  std::string Usable() const {
    std::string s;
    for (auto* b : colour) s += b->interactable ? '1' : '0';
    return s + (undo->interactable ? "+undo" : "");
  }
  std::vector<std::pair<int, int>> ActiveCells() const {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (grid.Cell(i, j)->GetComponent<puzzle::Triangle>()->isActive) out.emplace_back(i, j);
    return out;
  }
  bool Mask(const char* name) const { return anim->tutorialAnimator->GetBool(name); }
  bool Hand(const char* name) const { return anim->handAnimator->GetBool(name); }
  void Paint(int i, int j) { main->DrawTriangle(grid.Cell(i, j)); }
  // Through the three painting steps, into the move lesson.
  void PaintAllSteps() {
    main->Init();
    main->InitStep0();
    Paint(0, 0), Paint(0, 1);
    main->InitStep1();
    Paint(1, 0), Paint(1, 1);
    main->InitStep2();
    Paint(2, 0), Paint(2, 1);
  }
};

TEST_F(Tutorial, InitOpensButtonOneOnlyAndStopsWinning) {
  main->Init();
  EXPECT_TRUE(main->isRun);
  EXPECT_EQ(Usable(), "100");
  EXPECT_TRUE(ActiveCells().empty());
  EXPECT_FALSE(win->isActive);
  EXPECT_FALSE(touch->activeMove);
  EXPECT_FALSE(touch->activeZoom);
  EXPECT_TRUE(Mask("ButtonMask_1"));
  EXPECT_TRUE(Hand("button_1_move"));
}

TEST_F(Tutorial, StepsDoNothingBeforeTheTutorialRuns) {
  main->InitStep0();
  Paint(0, 0), Paint(0, 1);
  EXPECT_FALSE(main->isInit0);
  EXPECT_FALSE(main->readyStep0);
  EXPECT_EQ(ActiveCells().size(), 16u);
  EXPECT_EQ(Usable(), "111+undo");
}

TEST_F(Tutorial, PaintingStepsOpenTheirCellsAndButtonsInTurn) {
  main->Init();
  main->InitStep0();
  EXPECT_EQ(ActiveCells(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
  EXPECT_TRUE(Mask("GridMask_Top"));
  EXPECT_FALSE(Mask("ButtonMask_1"));
  Paint(0, 0);
  EXPECT_FALSE(main->readyStep0);
  EXPECT_EQ(Usable(), "100");
  Paint(0, 1);  // the last top face
  EXPECT_TRUE(main->readyStep0);
  EXPECT_EQ(Usable(), "010");
  EXPECT_TRUE(Mask("ButtonMask_2"));
  EXPECT_FALSE(Mask("GridMask_Top"));

  main->InitStep1();
  EXPECT_EQ(ActiveCells(), (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
  Paint(1, 0), Paint(1, 1);
  // Equal list lengths: the last left face repeats step 0's actions, then does step 1's.
  EXPECT_TRUE(main->readyStep1);
  EXPECT_EQ(Usable(), "001");
  EXPECT_TRUE(Mask("ButtonMask_3"));

  main->InitStep2();
  EXPECT_TRUE(Mask("GridMask_Right"));
  Paint(2, 0);
  EXPECT_FALSE(main->isInit3);
  Paint(2, 1);
  EXPECT_TRUE(main->readyStep2);
  EXPECT_TRUE(main->isInit3);
  EXPECT_FALSE(Mask("GridMask_Right"));
  EXPECT_TRUE(Hand("end"));
  EXPECT_FALSE(touch->activeDraw);
  EXPECT_TRUE(touch->activeMove);
  EXPECT_TRUE(anim->moveHandAnimator->gameObject().activeSelf());
  EXPECT_TRUE(anim->moveHandAnimator->GetBool("active"));
  EXPECT_FALSE(win->isActive);
}

TEST_F(Tutorial, PressingAColourButtonTwiceStartsItsStepOnce) {
  main->Init();
  main->InitStep0();
  Paint(0, 0);
  main->InitStep0();  // would reset the count
  EXPECT_EQ(main->countDrawTriangle, 0);
  Paint(0, 1);
  EXPECT_TRUE(main->readyStep0);
}

TEST_F(Tutorial, ASecondInitDoesNotUndoAStepUnderWay) {
  main->Init();
  main->InitStep0();
  main->Init();  // the same animation name reported again when it ends
  EXPECT_EQ(ActiveCells(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
  EXPECT_FALSE(Mask("ButtonMask_1"));
}

TEST_F(Tutorial, MovingOpensZoomingAndZoomingEndsTheTutorialOnce) {
  PaintAllSteps();
  main->Zoom(2000);  // not counted before the zoom lesson
  EXPECT_EQ(main->distanceZoom, 0);
  main->Move({600, 0});
  main->Move({0, 400});
  EXPECT_FALSE(main->isInit4);  // exactly 1000 is not past it
  main->Move({0, 1});
  EXPECT_TRUE(main->isInit4);
  EXPECT_TRUE(touch->activeZoom);
  EXPECT_FALSE(anim->moveHandAnimator->gameObject().activeSelf());
  EXPECT_TRUE(anim->zoomHandAnimator->gameObject().activeSelf());
  EXPECT_TRUE(anim->zoomHandAnimator->GetBool("active"));

  // Wheel notches of 50 units: two are not enough, the third ends the lesson.
  main->Zoom(-50);
  main->Zoom(50);
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(main->Progress(), 100.f / TutorialMain::kZoomDistance, 1e-5);
  main->Zoom(50);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(anim->zoomHandAnimator->gameObject().activeSelf());
  for (int frame = 0; frame < 5; ++frame) main->Zoom(0);  // the per-frame zoom events go on
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(main->ended());
}

TEST_F(Tutorial, EachLessonShowsItsProgressAndNoneShowsBetweenLessons) {
  EXPECT_EQ(main->Progress(), -1);  // not running
  main->Init();
  EXPECT_EQ(main->Progress(), -1);  // waiting for colour button 1
  main->InitStep0();
  EXPECT_EQ(main->Progress(), 0);
  Paint(0, 0);
  EXPECT_EQ(main->Progress(), 0.5f);
  Paint(0, 1);
  EXPECT_EQ(main->Progress(), -1);  // waiting for colour button 2
  main->InitStep1();
  Paint(1, 0);
  Paint(1, 1);
  main->InitStep2();
  Paint(2, 0);
  Paint(2, 1);
  EXPECT_EQ(main->Progress(), 0);  // the move lesson
  main->Move({250, 0});
  EXPECT_EQ(main->Progress(), 0.25f);
}

TEST_F(Tutorial, APaintingLessonLightsOnlyItsOwnCells) {
  std::vector<engine::GameObject*> shades;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      shades.push_back(engine.CreateObject("Shade", grid.Cell(i, j)));
      shades.back()->SetActive(false);
      grid.Cell(i, j)->GetComponent<puzzle::Triangle>()->shade = shades.back();
    }
  auto dimmed = [&] {
    std::vector<std::pair<int, int>> out;
    for (int k = 0; k < 16; ++k)
      if (shades[std::size_t(k)]->activeSelf()) out.emplace_back(k / 4, k % 4);
    return out;
  };
  main->Init();
  EXPECT_TRUE(dimmed().empty());  // the button's mask dims the screen as a whole
  main->InitStep1();              // the left faces' lesson: (1, 0) and (1, 1) lit, 14 cells dimmed
  const auto lesson = dimmed();
  EXPECT_EQ(lesson.size(), 14u);
  EXPECT_EQ(std::count(lesson.begin(), lesson.end(), std::pair{1, 0}) + std::count(lesson.begin(), lesson.end(), std::pair{1, 1}), 0);
  Paint(1, 0);
  Paint(1, 1);
  EXPECT_TRUE(dimmed().empty());  // the lesson done
}

TEST_F(Tutorial, SkipLeavesTheTutorialForTheNormalLevelOnce) {
  auto* skipButton = engine.CreateObject("Skip");
  skipButton->SetActive(false);
  main->skipButton = skipButton;
  int skips = 0;
  main->skipEvent.Connect([&] { ++skips; });
  main->Init();
  EXPECT_TRUE(skipButton->activeSelf());
  main->InitStep0();
  Paint(0, 0);
  main->Skip();
  EXPECT_EQ(skips, 1);
  EXPECT_FALSE(main->isRun);
  EXPECT_FALSE(skipButton->activeSelf());
  EXPECT_EQ(ActiveCells().size(), 16u);  // every cell takes paint
  for (auto* b : colour) EXPECT_TRUE(b->interactable);
  EXPECT_TRUE(undo->interactable);
  EXPECT_TRUE(touch->activeDraw && touch->activeMove && touch->activeZoom);
  EXPECT_TRUE(win->isActive);
  EXPECT_FALSE(anim->tutorialAnimator->gameObject().activeSelf());  // masks gone
  EXPECT_EQ(main->Progress(), -1);

  main->Skip();
  Paint(0, 1);  // the step's last cell, painted as a normal level's: it blocks nothing again
  EXPECT_TRUE(undo->interactable);
  main->Init();  // the start animation reported again: the tutorial does not come back
  main->Zoom(5000);
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(main->isRun);
  EXPECT_EQ(ActiveCells().size(), 16u);
}

TEST_F(Tutorial, MovingOnALevelWithoutTheTutorialChangesNothing) {
  main->Move({5000, 0});
  main->Zoom(5000);
  EXPECT_FALSE(main->isInit4);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(touch->activeDraw);
}

TEST(TutorialAnimator, ParameterNamesPerOperation) {
  engine::Engine engine;
  const std::vector<std::string> masks = {"ButtonMask_1", "ButtonMask_2", "ButtonMask_3", "GridMask_Top", "GridMask_Left", "GridMask_Right"};
  const std::vector<std::string> hands = {"button_1_move", "button_2_move", "button_3_move", "end"};
  auto* owner = engine.CreateObject("Tutorial")->AddComponent<puzzle::TutorialAnimator>();
  owner->tutorialAnimator = MakeAnimator(engine, "Masks", masks);
  owner->handAnimator = MakeAnimator(engine, "Hand", hands);
  struct Step {
    void (puzzle::TutorialAnimator::*op)();
    std::string masksOn, handsOn;  // the parameters true afterwards, in list order
  };
  const Step steps[] = {
      {&puzzle::TutorialAnimator::ButtonMask_1, "ButtonMask_1", "button_1_move"},
      {&puzzle::TutorialAnimator::GridMaskTop, "GridMask_Top", ""},
      {&puzzle::TutorialAnimator::ButtonMask_2, "ButtonMask_2", "button_2_move"},
      {&puzzle::TutorialAnimator::GridMaskLeft, "GridMask_Left", ""},
      {&puzzle::TutorialAnimator::ButtonMask_3, "ButtonMask_3", "button_3_move"},
      {&puzzle::TutorialAnimator::GridMaskRight, "GridMask_Right", ""},
      {&puzzle::TutorialAnimator::DrawEnd, "", "end"},
  };
  for (const auto& s : steps) {
    (owner->*s.op)();
    std::string on;
    for (const auto& m : masks)
      if (owner->tutorialAnimator->GetBool(m)) on += m;
    EXPECT_EQ(on, s.masksOn);
    on.clear();
    for (const auto& h : hands)
      if (owner->handAnimator->GetBool(h)) on += h;
    EXPECT_EQ(on, s.handsOn);
  }
}

// TutorialStart and TutorialLoadLevel reach the process-wide selection state.
class TutorialEntry : public ::testing::Test {
 protected:
  engine::Engine engine;
  puzzle::LevelSelector* selector = nullptr;
  int levelLoads = 0;

  void SetUp() override {
    engine.SetBuildList({{"Menu", "", [](engine::Engine&) {}}, {"scene", "", [this](engine::Engine&) { ++levelLoads; }}});
    ASSERT_TRUE(engine.LoadSceneNow(0));
    selector = engine.CreateObject("Selection")->AddComponent<puzzle::LevelSelector>();
  }
};

TEST_F(TutorialEntry, StartsOnLevelOneOnlyWithItsAnimationName) {
  struct Case {
    const char* name;
    bool freeMode;
    int level;
    const char* animation;
    bool logs, starts;
  };
  const Case cases[] = {
      {"level 1, its animation", false, 1, "LevelStart", true, true},
      {"level 1, another animation", false, 1, "Won", true, false},
      {"level 2", false, 2, "LevelStart", false, false},
      {"free mode", true, 1, "LevelStart", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    selector->isFreeMode = c.freeMode;
    selector->numberLevel = c.level;
    auto* o = engine.CreateObject("Tutorial");
    auto* main = o->AddComponent<TutorialMain>();
    auto* start = o->AddComponent<puzzle::TutorialStart>();
    start->tutorialMain = main;
    start->animationName = "LevelStart";
    enginetest::LogCapture log;
    start->Run(c.animation);
    const auto lines = log.Of(engine::LogType::Log);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "init"), c.logs ? 1 : 0);
    EXPECT_EQ(main->isRun, c.starts);
  }
}

TEST_F(TutorialEntry, LevelOneOpenedAgainAfterTheTutorialRunsNoLessons) {
  selector->numberLevel = 1;
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "not complete");
    if (complete)
      engine.prefs().SetInt("tutorialComplete", 1);
    else
      engine.prefs().DeleteKey("tutorialComplete");
    auto* o = engine.CreateObject("Tutorial");
    auto* main = o->AddComponent<TutorialMain>();
    auto* start = o->AddComponent<puzzle::TutorialStart>();
    start->tutorialMain = main;
    start->animationName = "LevelStart";
    start->tutorialCompleteState = o->AddComponent<puzzle::TutorialCompleteState>();
    start->Run("LevelStart");
    EXPECT_EQ(main->isRun, !complete);
  }
}

TEST_F(TutorialEntry, TheMenuOpensLevelOneUntilTheTutorialIsComplete) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "not complete");
    if (complete)
      engine.prefs().SetInt("tutorialComplete", 1);
    else
      engine.prefs().DeleteKey("tutorialComplete");
    auto* o = engine.CreateObject("Menu");
    auto* levels = o->AddComponent<puzzle::Levels>();
    auto* page = engine.CreateObject("Page", o);
    levels->grids = {page};
    puzzle::LevelState* one = nullptr;
    for (int k = 0; k < 3; ++k) {
      auto* item = engine.CreateObject("Item", page)->AddComponent<puzzle::LevelState>();
      item->isLevel = k != 0;
      item->isLock = k > 1;
      if (k == 1) one = item;
    }
    auto* state = o->AddComponent<puzzle::TutorialCompleteState>();
    auto* loader = o->AddComponent<puzzle::TutorialLoadLevel>();
    loader->levels = levels;
    loader->levelState = one;
    loader->tutorialCompleteState = state;
    const int before = levelLoads;
    const engine::Weak<engine::GameObject> menu = o;
    engine.Step();  // opening level 1 replaces the menu at the end of this frame
    EXPECT_EQ(levelLoads - before, complete ? 0 : 1);
    if (complete) {
      EXPECT_TRUE(levels->isInit);
      engine.Destroy(o);
      engine.Step();
    } else {
      EXPECT_FALSE(menu);
      EXPECT_EQ(selector->numberLevel, 1);
    }
  }
}

TEST(TutorialCompleteState, StoresTheFlag) {
  engine::Engine engine;
  auto* state = engine.CreateObject("State")->AddComponent<puzzle::TutorialCompleteState>();
  EXPECT_FALSE(state->IsComplete());
  engine.prefs().SetInt("tutorialComplete", 2);
  EXPECT_FALSE(state->IsComplete());
  state->Complete();
  EXPECT_TRUE(state->IsComplete());
  EXPECT_EQ(engine.prefs().GetInt("tutorialComplete"), 1);
}

}  // namespace
