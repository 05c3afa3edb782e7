// The boot scene's next-scene chooser on a build list of four code-built scenes: boot (the chooser),
// start, menu and one more, so a load one step too far shows as index 3.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/LogCapture.h"
#include "engine/core/Prefs.h"
#include "shell/CustomResourcesManager.h"
#include "shell/InitSceneLoader.h"
#include "shell/ShellScene.h"

namespace {

using shell::InitSceneLoader;

class InitSceneLoaderTest : public shelltest::ShellScene {
 protected:
  // Builds the boot scene from the given settings and loads it at once. The choice itself shows
  // only after a further frame, so callers run Frames before they look at Scene().
  void Boot(bool isTest, bool isActiveStartScene, bool active = true) {
    const std::string json = std::string(R"({"objects": [{"name": "Boot", "active": )") + (active ? "true" : "false") +
                             R"(, "components": [{"type": "InitSceneLoader", "isTest": )" + (isTest ? "true" : "false") +
                             R"(, "isActiveStartScene": )" + (isActiveStartScene ? "true" : "false") + "}]}]}";
    // The builder captures the JSON by copy, since the build list keeps it after this function has
    // returned.
    engine.SetBuildList({{"SceneCustomCode", "", [json](engine::Engine& e) {
                            ASSERT_TRUE(engine::LoadSceneText(e, "boot.json", json));
                          }},
                         {"Start", "", [](engine::Engine&) {}},
                         {"Menu", "", [](engine::Engine&) {}},
                         {"After", "", [](engine::Engine&) {}}});
    // A failed ASSERT leaves only Boot, not the test that called it; the test is still marked as
    // failed.
    ASSERT_TRUE(engine.LoadSceneNow(0));
  }
  int Scene() const { return engine.activeScene().buildIndex; }
  // An empty result means the key was never written, which a bare GetInt could not tell apart from
  // a stored value.
  std::optional<int> FirstStart() {
    if (!engine.prefs().HasKey(InitSceneLoader::kFirstStartKey)) return std::nullopt;
    return engine.prefs().GetInt(InitSceneLoader::kFirstStartKey);
  }
};

TEST_F(InitSceneLoaderTest, ChoosesTheSceneByTheStartSceneSettingAndTheFirstLaunchKey) {
  struct Case {
    const char* name;
    bool isActiveStartScene;
    std::optional<int> stored;
    int scene;
    std::optional<int> storedAfter;
  };
  const Case cases[] = {
      {"first launch skips the start scene and remembers it", true, std::nullopt, 2, 1},
      {"later launches pass through the start scene", true, 1, 1, 1},
      {"a stored value other than 1 counts as a first launch", true, 0, 2, 1},
      {"start scene off: always skipped, key never written", false, std::nullopt, 2, std::nullopt},
      {"start scene off ignores a stored key", false, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is shared by all the cases, and an earlier one may have left a 1 behind. Without
    // this the "first launch" cases would depend on their order.
    engine.prefs().DeleteKey(InitSceneLoader::kFirstStartKey);
    if (c.stored) engine.prefs().SetInt(InitSceneLoader::kFirstStartKey, *c.stored);
    // With isTest on, the chooser goes ahead without waiting for an EndInit, so one frame is
    // enough.
    Boot(/*isTest=*/true, c.isActiveStartScene);
    Frames(1);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(FirstStart(), c.storedAfter);
  }
}

TEST_F(InitSceneLoaderTest, TwoLaunchesOnOneStoreGoToTheMenuThenToTheStartScene) {
  Boot(true, true);
  Frames(1);
  EXPECT_EQ(Scene(), 2);
  // Nothing touches the store between the two boots: the first writes 1 on its way to the menu,
  // and the second reads that 1 and takes the start scene.
  Boot(true, true);
  Frames(1);
  EXPECT_EQ(Scene(), 1);
}

TEST_F(InitSceneLoaderTest, WithoutIsTestItWaitsForTheAdvertisingManagersEndInit) {
  Boot(/*isTest=*/false, true);
  Frames(5);
  EXPECT_EQ(Scene(), 0);
  // The key is still unwritten while the chooser waits, so a launch that ends before EndInit
  // counts as a first launch again next time.
  EXPECT_EQ(FirstStart(), std::nullopt);
  InitSceneLoader::EndInitHook().Raise();
  Frames(1);
  EXPECT_EQ(Scene(), 2);
  EXPECT_EQ(FirstStart(), 1);
}

TEST_F(InitSceneLoaderTest, ListensOnlyWhileItsObjectIsActive) {
  Boot(false, false, /*active=*/false);
  InitSceneLoader::EndInitHook().Raise();
  Frames(2);
  EXPECT_EQ(Scene(), 0) << "an inactive chooser must not react";

  engine.FindPath("Boot")->SetActive(true);
  // Switched on and off again with no frame between, so the subscription has to follow activation
  // and deactivation directly and not wait for an update.
  engine.FindPath("Boot")->SetActive(false);
  InitSceneLoader::EndInitHook().Raise();
  Frames(2);
  EXPECT_EQ(Scene(), 0) << "deactivation must unsubscribe";

  engine.FindPath("Boot")->SetActive(true);
  // The counterpart of the two silent raises above: the same hook moves the scene on once the
  // object is active, so it was the inactive state that kept it quiet.
  InitSceneLoader::EndInitHook().Raise();
  Frames(1);
  EXPECT_EQ(Scene(), 2);
  // The boot scene is gone with its chooser: a later raise reaches nobody.
  InitSceneLoader::EndInitHook().Raise();
  Frames(2);
  EXPECT_EQ(Scene(), 2);
}

TEST_F(InitSceneLoaderTest, InstanceFindsTheLiveChooserAndForgetsADestroyedOne) {
  // With isTest off and no EndInit raised, the chooser stays in the boot scene long enough to be
  // looked up.
  Boot(false, false);
  Frames(1);
  InitSceneLoader* found = InitSceneLoader::Instance(engine);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, Get<InitSceneLoader>("Boot"));
  engine.Destroy(engine.FindPath("Boot"));
  Frames(1);
  // The pointer in found is stale by now, so the check asks Instance again instead of using it.
  EXPECT_EQ(InitSceneLoader::Instance(engine), nullptr);
}

TEST_F(InitSceneLoaderTest, ContinuesOnTheLoadersEndInitTooAndLoadsOnlyOnce) {
  enginetest::LogCapture log;
  Boot(/*isTest=*/false, true);
  // No advertising manager: the loader's EndInit alone lets the boot scene go; when both come in
  // one frame the chooser still asks once (twice, the second run would pick the start scene).
  shell::CustomResourcesManager::EndInit.Raise();
  InitSceneLoader::EndInitHook().Raise();
  Frames(1);
  EXPECT_EQ(Scene(), 2);
  EXPECT_EQ(FirstStart(), 1);
  // Two scene requests in one frame would log a warning, as the next test shows, so an empty list
  // confirms there was a single request.
  EXPECT_TRUE(log.Of(engine::LogType::Warning).empty());
  // EndInit is static and outlives this test's engine, so the class is reset here rather than left
  // as it is for the tests that follow.
  shell::CustomResourcesManager::ResetProcessState();
}

TEST_F(InitSceneLoaderTest, ASecondSceneRequestInOneFrameWarns) {
  // The chooser is left waiting, so the two requests below are the only ones in the frame. The
  // later one, index 2, wins.
  Boot(false, false);
  enginetest::LogCapture log;
  engine.LoadScene(1);
  engine.LoadScene(2);
  Frames(1);
  EXPECT_EQ(Scene(), 2);
  EXPECT_EQ(log.Of(engine::LogType::Warning),
            std::vector<std::string>{"LoadScene: \"Menu\" replaces \"Start\", requested earlier in this frame"});
}

}  // namespace
