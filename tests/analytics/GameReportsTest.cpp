// The buttons the game reports are where the shipped scenes have them: a renamed or moved button
// would silently stop being reported.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "analytics/EventManagerFixture.h"
#include "analytics/GameReports.h"
#include "app/Runtime.h"
#include "engine/ScratchFolder.h"
#include "engine/ui/Selectable.h"
#include "puzzle/LevelRun.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/WinState.h"

namespace {

// Starts the real runtime without a window on the shipped assets, with its data in a scratch
// folder. The log is off, so a failed start is explained by `err`.
TEST(GameReports, EveryReportedButtonIsAButtonOfTheMenuOrTheLevelScene) {
  enginetest::ScratchFolder work;
  app::Options options;
  options.headless = true;
  options.size = app::WindowSize{270, 480};
  options.dataDir = (work / "data").string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  options.logLevel = engine::LogLevel::Off;
  options.scene = "Menu";
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  ASSERT_EQ(runtime.Start(), 0) << err.str();
  engine::Engine& e = runtime.engine();
  // Collects over both scenes, because a button needs to be in only one of them. The views refer
  // to the reported paths, which must outlive this set.
  std::set<std::string_view> found;
  for (const char* scene : {"Menu", "scene"}) {
    ASSERT_TRUE(e.LoadSceneNow(e.SceneIndex(scene))) << scene;
    for (const auto& b : analytics::ReportedButtons()) {
      const engine::GameObject* o = e.FindPath(b.path);
      // An object at the right path is not enough: it must also carry a Button.
      if (o && o->GetComponent<engine::ui::Button>()) found.insert(b.path);
    }
  }
  for (const auto& b : analytics::ReportedButtons()) EXPECT_TRUE(found.count(b.path)) << b.path;
}

}  // namespace

namespace {

using analyticstest::AnalyticsTest;
using V = std::vector<std::string>;

// A level scene built in code: its LevelRun and WinState, with a selection state on `number`.
class GameReportsRun : public AnalyticsTest {
 protected:
  // Replaces the base fixture's build list, so "scene" has index 1 here and not 2.
  void SetUp() override {
    AnalyticsTest::SetUp();
    engine.SetBuildList({{"Menu", "", [](engine::Engine&) {}},
                         {"scene", "", [](engine::Engine& e) {
                            auto* o = e.CreateObject("Level");
                            o->AddComponent<puzzle::LevelRun>();
                            o->AddComponent<puzzle::WinState>();
                          }}});
    engine.LoadSceneNow(0);
    selector = engine.CreateObject("Selection")->AddComponent<puzzle::LevelSelector>();
    // Keeps the selection through the scene changes, so Play can set it in one scene and have it
    // used in the next.
    engine.DontDestroyOnLoad(&selector->gameObject());
    analytics::AttachGameReports(engine);
    StartManager();
    engine.Step();
    // Drops the start and the menu's reports, so the test can compare the whole list.
    bridge->calls.clear();
  }
  // The number and mode are set before the load because the start of the level is reported with
  // them. The result belongs to the scene just loaded, so it should be used before the next Play.
  puzzle::WinState* Play(int number, bool free) {
    selector->numberLevel = number;
    selector->isFreeMode = free;
    engine.LoadSceneNow(1);
    return engine.FindObjectOfType<puzzle::WinState>();
  }
  puzzle::LevelSelector* selector = nullptr;
};

// The scene is loaded three times but reported once, as its name does not change. Finishing the
// game at 120 gives a LevelWin and then GameOver, while the free level gives only its start.
TEST_F(GameReportsRun, ALevelReportsItsSceneItsStartAndItsWinAndTheLastOneTheEndOfTheGame) {
  Play(7, false)->winEvent.Raise();
  Play(120, false)->completeGameEvent.Raise();
  Play(0, true)->winEvent.Raise();  // free painting never wins
  EXPECT_EQ(bridge->calls, (V{"StartScene 1 scene", "StartLevel 7 level", "LevelWin 7 level", "StartLevel 120 level",
                              "LevelWin 120 level", "GameOver complete", "StartLevel 0 free"}));
}

}  // namespace
