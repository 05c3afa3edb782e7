// Scene changes for buttons, and objects kept across them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "puzzle/LevelSelector.h"
#include "shell/DontDestroyObject.h"
#include "shell/Loading.h"

namespace {

class SceneFlow : public ::testing::Test {
 protected:
  engine::Engine engine;
  // One entry per scene build, in order. SetUp itself adds the first "scene", so the counts in the
  // tests include it.
  std::vector<std::string> built;
  shell::Loading* loading = nullptr;

  void SetUp() override {
    auto scene = [this](const char* name) {
      // The returned builder holds its own copies of this and name and so outlives the outer
      // lambda. The names passed in are string literals, which stay valid.
      return [this, name](engine::Engine& e) {
        built.push_back(name);
        // Each build points loading at the new scene's component. Tests must go through this
        // member after a step, since a saved copy would refer to the scene that was replaced.
        loading = e.CreateObject("Buttons")->AddComponent<shell::Loading>();
      };
    };
    engine.SetBuildList({{"Menu", "", scene("Menu")}, {"scene", "", scene("scene")}});
    ASSERT_TRUE(engine.LoadSceneNow(1));
    engine.Step();
  }
};

TEST_F(SceneFlow, ReloadAndLoadByName) {
  loading->RelaodLevel();
  engine.Step();
  loading->LoadLevel("Menu");
  engine.Step();
  EXPECT_EQ(built, (std::vector<std::string>{"scene", "scene", "Menu"}));
  EXPECT_EQ(engine.activeScene().name, "Menu");
}

TEST_F(SceneFlow, NextLevelAdvancesTheSelectionEvenPastTheLast) {
  auto* selector = engine.CreateObject("Selection")->AddComponent<puzzle::LevelSelector>();
  selector->countLevels = 20;
  // From 18 the first call gives 19, still below 20. The second gives 20, which reaches
  // countLevels and sets isAllComplete, yet the level scene is loaded again all the same.
  selector->numberLevel = 18;
  loading->LoadNextLevel();
  engine.Step();
  EXPECT_EQ(selector->numberLevel, 19);
  EXPECT_FALSE(selector->isAllComplete);
  loading->LoadNextLevel();
  engine.Step();
  EXPECT_EQ(selector->numberLevel, 20);
  EXPECT_TRUE(selector->isAllComplete);
  EXPECT_EQ(built, (std::vector<std::string>{"scene", "scene", "scene"}));
  EXPECT_EQ(puzzle::LevelSelector::Instance(), selector);
}

TEST_F(SceneFlow, NextLevelWithoutASelectionStateReplaysTheLevel) {
  loading->LoadNextLevel();
  engine.Step();
  // One build from SetUp and one from the replay.
  EXPECT_EQ(built.size(), 2u);
}

TEST_F(SceneFlow, DontDestroyObjectKeepsItsWholeTree) {
  engine::GameObject* root = engine.CreateObject("Music");
  engine::GameObject* child = engine.CreateObject("Player", root);
  // The component sits on the child, yet the parent has to survive as well. Scenery, which has no
  // such component, shows that the change really does clear the scene.
  child->AddComponent<shell::DontDestroyObject>();
  engine::GameObject* other = engine.CreateObject("Scenery");
  // Weak references can be asked whether their object still lives, which the raw pointers cannot
  // once it is destroyed.
  engine::Weak<engine::GameObject> kept = root, gone = other;
  loading->LoadLevel("Menu");
  engine.Step();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  EXPECT_EQ(engine.FindPath("Music/Player"), child);
}

}  // namespace
