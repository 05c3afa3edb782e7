// The level list of the menu, the process-wide selection state, the page points and the preview
// switch, on a menu built as a scene file builds it: pages of item buttons with their five images.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LevelState.h"
#include "puzzle/Levels.h"
#include "puzzle/PointsSelector.h"
#include "puzzle/PointsVisible.h"
#include "puzzle/PreviewState.h"

namespace {

using puzzle::LevelSelector;
using puzzle::LevelState;
using puzzle::Levels;

// What BuildMenu reads to lay out a menu. Item positions run on from page to page, so with pages
// {12, 8} position 12 is the first item of the second page. The default firstLocked lies beyond
// the small menus built here, so nothing starts locked unless a test asks for it.
struct MenuSetup {
  std::vector<int> pages;  // items per page
  bool trainFirst = false;
  int firstLocked = 1000;  // items at this position and later start locked
};

class LevelSelection : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(kStep)};
  MenuSetup setup;
  Levels* levels = nullptr;
  int levelSceneLoads = 0;

  // The builders are only registered here and run when their scene loads. The menu has to stay at
  // index 0, because OpenMenu loads it by number. The "scene" entry builds nothing and just
  // counts, which is how the tests see that a level was opened.
  LevelSelection() {
    engine.SetBuildList({{"Menu", "", [this](engine::Engine&) { BuildMenu(); }},
                         {"scene", "", [this](engine::Engine&) { ++levelSceneLoads; }}});
  }

  // The setup is stored before the load because BuildMenu reads it while the scene is being built.
  // A failed ASSERT_TRUE returns from this helper only, so the calling test still goes on.
  void OpenMenu(MenuSetup s) {
    setup = std::move(s);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine.Step();  // Start: Levels.Init, the items' click handlers
  }

  // Runs again on each load of "Menu" and repoints `levels` at the new list, so Item() follows the
  // latest menu.
  void BuildMenu() {
    engine.CreateObject("Selection")->AddComponent<LevelSelector>();
    levels = engine.CreateObject("Menu")->AddComponent<Levels>();
    int p = 0;
    for (std::size_t k = 0; k < setup.pages.size(); ++k) {
      engine::GameObject* page = engine.CreateObject("Page" + std::to_string(k));
      levels->grids.push_back(page);
      // n restarts on each page while p keeps counting, and names, locks and the TRAIN check all
      // go by p.
      for (int n = 0; n < setup.pages[k]; ++n, ++p) {
        engine::GameObject* o = engine.CreateObject("Item" + std::to_string(p), page);
        o->AddComponent<engine::ui::Button>();
        auto* item = o->AddComponent<LevelState>();
        auto image = [&](const char* name, bool shown) {
          engine::GameObject* child = engine.CreateObject(name, o);
          child->SetActive(shown);
          return child->AddComponent<engine::ui::Image>();
        };
        // Only the plain background starts shown, even for an item that starts locked. Any look
        // other than "10000" in a test was therefore set by the menu's own code.
        item->bgImage = image("Bg", true);
        item->bgLockImage = image("BgLock", false);
        item->readyImage = image("Ready", false);
        item->currentImage = image("Current", false);
        item->lockImage = image("Lock", false);
        item->numberLevelText = engine.CreateObject("Label", o)->AddComponent<engine::ui::Text>();
        // A label no test expects, so a matching text proves that it was written after the build.
        item->numberLevelText->text = "?";
        item->isLevel = !(setup.trainFirst && p == 0);
        // Levels start at -1, so the numbers the tests find must have been assigned when the menu
        // started.
        item->numberLevel = item->isLevel ? -1 : p;  // a "TRAIN" item carries its position
        item->isLock = p >= setup.firstLocked;
      }
    }
  }

  // k is a position in the whole list, not within a page. It needs an opened menu, and at() throws
  // if k is out of range.
  LevelState* Item(int k) const { return levels->levels.at(std::size_t(k)); }

  // Which of bg, bgLock, ready, current, lock are shown.
  static std::string Look(const LevelState* item) {
    std::string s;
    // This order gives each digit its meaning, and the constants below depend on it: "10100" is bg
    // and ready, "01001" is bgLock and lock.
    for (auto* image : {item->bgImage, item->bgLockImage, item->readyImage, item->currentImage, item->lockImage})
      s += image->gameObject().activeSelf() ? '1' : '0';
    return s;
  }
  static constexpr const char* kScene = "10000";
  static constexpr const char* kReady = "10100";
  static constexpr const char* kCurrent = "10010";
  static constexpr const char* kLocked = "01001";

  // Raises the click event directly, without pointer input. Once a press has opened "scene",
  // `levels` still refers to the menu left behind, so a test presses an unlocked item last.
  void Press(int k) {
    Item(k)->button->onClick.Raise();
    engine.Step();  // a scene load takes effect at the end of the frame
  }
};

// TRAIN takes position 0 and is counted, so each later item's number equals its position and 12 +
// 8 items give a count of 20.
TEST_F(LevelSelection, EveryItemCountsTrainIncludedAcrossPages) {
  OpenMenu({{12, 8}, true});
  ASSERT_EQ(levels->levels.size(), 20u);
  EXPECT_EQ(LevelSelector::Instance()->countLevels, 20);
  EXPECT_EQ(Item(0)->numberLevelText->text, "TRAIN");
  EXPECT_EQ(Item(0)->numberLevel, 0);
  for (int k = 1; k < 20; ++k) {
    EXPECT_EQ(Item(k)->numberLevel, k);
    EXPECT_EQ(Item(k)->numberLevelText->text, std::to_string(k));
    EXPECT_EQ(Item(k)->levels, levels);
  }
  EXPECT_EQ(Item(12)->gameObject().parent(), levels->grids[1]);  // item 12 opens the second page
  EXPECT_EQ(Item(12)->gameObject().siblingIndex(), 0);
}

// All cases share one engine, and the selection state of the first menu lives on through the later
// ones. The last case expects isAllComplete to turn true after four cases of false, so opening a
// menu has to refresh it.
TEST_F(LevelSelection, LooksAndLocksFollowTheStoredFlags) {
  struct Case {
    const char* name;
    std::vector<int> completed;
    std::vector<std::string> looks;  // items 0 (TRAIN) .. 5
    std::vector<bool> locked;
    bool allComplete;
    bool train = true;
  };
  // Items 0 and 1 are open by position, since locking starts at 2. With only level 2 stored, item
  // 2 opens as ready and item 3 opens as current, while item 1 keeps its plain look because its
  // own flag is not set.
  const std::vector<Case> cases = {
      {"fresh store", {}, {kScene, kScene, kLocked, kLocked, kLocked, kLocked}, {false, false, true, true, true, true}, false},
      {"levels 1 and 2", {1, 2}, {kScene, kReady, kReady, kCurrent, kLocked, kLocked}, {false, false, false, false, true, true}, false},
      {"level 2 alone opens 3 only", {2}, {kScene, kScene, kReady, kCurrent, kLocked, kLocked}, {false, false, true, false, true, true}, false},
      // A "TRAIN" item is never completed, so a list holding one is never all complete: its
      // levels stay playable to win once more.
      {"every level beside TRAIN", {1, 2, 3, 4, 5}, {kScene, kReady, kReady, kReady, kReady, kReady}, {false, false, false, false, false, false}, false},
      {"every level, no TRAIN", {0, 1, 2, 3, 4, 5}, {kReady, kReady, kReady, kReady, kReady, kReady}, {false, false, false, false, false, false}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store drops the flags of the case before. It has to be filled before OpenMenu, whose
    // step starts the list that reads them.
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    for (int n : c.completed) engine.prefs().SetInt("level_ready_" + std::to_string(n), 1);
    OpenMenu({{6}, c.train, 2});
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(Look(Item(k)), c.looks[std::size_t(k)]) << "item " << k;
      EXPECT_EQ(Item(k)->isLock, c.locked[std::size_t(k)]) << "item " << k;
    }
    EXPECT_EQ(LevelSelector::Instance()->isAllComplete, c.allComplete);
  }
}

TEST_F(LevelSelection, PressingAnItem) {
  OpenMenu({{4}, true, 2});
  LevelSelector* selector = LevelSelector::Instance();

  // Press also steps the engine, so a load wrongly requested by the locked item would already show
  // in the checks below.
  Press(2);  // locked
  EXPECT_EQ(levelSceneLoads, 0);
  EXPECT_EQ(selector->numberLevel, 0);
  EXPECT_EQ(engine.activeScene().name, "Menu");

  Press(1);
  EXPECT_EQ(levelSceneLoads, 1);
  EXPECT_EQ(engine.activeScene().name, "scene");
  EXPECT_EQ(selector->numberLevel, 1);
  EXPECT_FALSE(selector->isFreeMode);
  EXPECT_EQ(LevelSelector::Instance(), selector);  // it survived the scene change
}

// numberLevel is 0 before anything is chosen as well, so isFreeMode and the load count are what
// show that the press worked.
TEST_F(LevelSelection, PressingTrainOpensFreePainting) {
  OpenMenu({{4}, true, 2});
  Press(0);
  EXPECT_EQ(levelSceneLoads, 1);
  EXPECT_TRUE(LevelSelector::Instance()->isFreeMode);
  EXPECT_EQ(LevelSelector::Instance()->numberLevel, 0);
}

TEST_F(LevelSelection, SelectingAPositionOutsideTheListDoesNothing) {
  OpenMenu({{4}});
  // Four items make 0 to 3 valid, so 4 and -1 are the nearest positions outside. The step matters:
  // a requested load would not be counted before the end of the frame.
  levels->SelectLevel(4);
  levels->SelectLevel(-1);
  engine.Step();
  EXPECT_EQ(levelSceneLoads, 0);
}

TEST_F(LevelSelection, ASecondSelectionStateDestroysItself) {
  OpenMenu({{4}});
  LevelSelector* first = LevelSelector::Instance();
  // Values that a newly created selection state would not have, so finding them later shows that
  // the first one was kept.
  first->numberLevel = 3;
  first->isFreeMode = true;
  ASSERT_TRUE(engine.LoadScene("Menu"));
  engine.Step();  // the menu is built again, with a new selection state
  // The first step ends with the load, and this one starts the new menu's components.
  engine.Step();
  EXPECT_EQ(LevelSelector::Instance(), first);
  EXPECT_EQ(engine.FindObjectsOfType<LevelSelector>().size(), 1u);
  EXPECT_EQ(first->numberLevel, 3);
  EXPECT_TRUE(first->isFreeMode);
  EXPECT_EQ(first->countLevels, 4);  // the new menu's list refreshed it
}

TEST(LevelSelector, NextLevelAndTheLastItem) {
  struct Case {
    int number, count;
    bool allBefore;
    int numberAfter;
    bool isAllCompleteBefore, allAfter, isAllCompleteAfter;
  };
  // IsAllComplete() before NextLevel, isAllComplete after, IsAllComplete() after.
  const Case cases[] = {
      {18, 20, false, 19, false, false, true},
      {19, 20, false, 20, true, true, true},
      {5, 20, true, 6, true, true, true},
      {0, 0, false, 1, false, true, true},
  };
  for (const auto& c : cases) {
    engine::Engine engine;
    auto* s = engine.CreateObject("Selection")->AddComponent<LevelSelector>();
    s->numberLevel = c.number;
    s->countLevels = c.count;
    s->isAllComplete = c.allBefore;
    // Has to come before NextLevel, which changes both the number and the flag that the answer
    // depends on.
    EXPECT_EQ(s->IsAllComplete(), c.isAllCompleteBefore) << c.number << " of " << c.count;
    s->NextLevel();
    EXPECT_EQ(s->numberLevel, c.numberAfter);
    EXPECT_EQ(s->isAllComplete, c.allAfter) << c.number << " of " << c.count;
    EXPECT_EQ(s->IsAllComplete(), c.isAllCompleteAfter) << c.number << " of " << c.count;
  }
}

TEST(PointsVisible, HiddenOnALandscapeScreen) {
  struct Case {
    int w, h;
    bool shown;
  };
  // Being wider than tall is not enough to hide the points: 2160 x 1080, a ratio of exactly 2,
  // still shows them, while 2400 x 1080, about 2.22, does not.
  for (const Case c : {Case{2400, 1080, false}, Case{1080, 2400, true}, Case{2160, 1080, true}}) {
    engine::Engine engine;
    std::string error;
    auto backend = engine::CreateHeadlessBackend(c.w, c.h, &error);
    ASSERT_TRUE(backend) << error;
    engine.AddSystem(std::make_unique<engine::Renderer>(std::move(backend)));
    engine::GameObject* points = engine.CreateObject("Points");
    points->AddComponent<puzzle::PointsVisible>();
    engine.Step();
    EXPECT_EQ(points->activeSelf(), c.shown) << c.w << " x " << c.h;
  }
}

class PageSelection : public ::testing::Test {
 protected:
  // A fixed step makes the tweens advance equally on any machine: 40 steps are two thirds of a
  // second.
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
  puzzle::PointsSelector* selector = nullptr;
  std::vector<engine::GameObject*> points;

  void SetUp() override {
    engine::GameObject* root = engine.CreateObject("Points");
    selector = root->AddComponent<puzzle::PointsSelector>();
    for (int k = 0; k < 3; ++k) points.push_back(engine.CreateObject("Point" + std::to_string(k), root));
    selector->points = points;
    // The points are assigned before this step, so the selector already has them when it starts.
    engine.Step();
  }
  float Scale(int k) const { return points[std::size_t(k)]->transform.localScale.x; }
};

TEST_F(PageSelection, TheShownPagesPointPopsTheOthersShrink) {
  // Hidden first, to show that Select itself activates the chosen point and sets its scale to 0
  // before a frame has run.
  points[1]->SetActive(false);
  selector->Select(1);
  EXPECT_TRUE(points[1]->activeSelf());
  EXPECT_FLOAT_EQ(Scale(1), 0);
  // The overshoot is over by the last frame, so the largest scale has to be collected frame by
  // frame.
  float peak = 0;
  for (int f = 0; f < 40; ++f) {
    engine.Step();
    peak = std::max(peak, Scale(1));
  }
  // Overshoots towards 1.2 (the settle tween takes over in the frame the pop ends) and settles at 1.
  EXPECT_GT(peak, 1.15f);
  EXPECT_LE(peak, 1.2f + 1e-4f);
  EXPECT_FLOAT_EQ(Scale(1), 1);
  // Both other points end at scale 0, so point 0 takes up no room even though it stays active.
  EXPECT_FLOAT_EQ(Scale(0), 0);
  EXPECT_FLOAT_EQ(Scale(2), 0);
  // One deactivation handle: the later one stopped the earlier one's hide.
  EXPECT_TRUE(points[0]->activeSelf());
  EXPECT_FALSE(points[2]->activeSelf());
}

TEST_F(PageSelection, NothingWhileTheSelectorIsHidden) {
  selector->gameObject().SetActive(false);
  selector->Select(2);
  for (int f = 0; f < 30; ++f) engine.Step();
  // 1 is the scale the points were created with. Had the selection gone through, points 0 and 1
  // would have shrunk.
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Scale(k), 1) << k;
}

TEST(PreviewState, HiddenInFreeModeOnly) {
  for (bool free : {true, false}) {
    // Each pass needs its own engine: in a shared one the second LevelSelector would destroy
    // itself and the first pass's flag would stay in force.
    engine::Engine engine;
    engine.CreateObject("Selection")->AddComponent<LevelSelector>()->isFreeMode = free;
    engine::GameObject* preview = engine.CreateObject("Preview");
    preview->AddComponent<puzzle::PreviewState>();
    engine.Step();
    EXPECT_EQ(preview->activeSelf(), !free);
  }
}

}  // namespace
