/*
 * Checks how a run is set up, looped and ended, inside the test process. The build list reader is
 * tried alone on small files, while the rest goes through a helper that joins a set of assets with
 * an empty data folder and collects the output in strings. Options have to be set before the
 * runtime is made from them, and looping makes sense only after a start that returned kExitOk.
 * Tests that need the engine between those two steps, or no loop at all, make the runtime by hand.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Runtime.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"

namespace {

using enginetest::ScratchFolder;

TEST(BuildList, ReadsNamesInOrderWithTheirFiles) {
  ScratchFolder dir;
  const auto file = dir.Write("scenes/BuildList.json", R"(["Boot", "Main"])");
  std::string error;
  // The second argument is the folder that the file paths are built from: "Main" becomes
  // scenes/Main.json. Neither scene file exists here, so reading the list does not depend on them.
  const auto scenes = app::ReadBuildList(file, dir / "scenes", error);
  ASSERT_TRUE(scenes) << error;
  ASSERT_EQ(scenes->size(), 2u);
  EXPECT_EQ((*scenes)[1].name, "Main");
  EXPECT_EQ((*scenes)[1].file, (dir / "scenes" / "Main.json").string());
}

TEST(BuildList, RefusesBadFilesWithTheReason) {
  struct Case { const char* json; const char* reason; };
  // Entries are counted from 0, so the repeated "Boot" is reported as entry 1. Names with a path
  // in them are refused because a name becomes part of a file path and could otherwise lead out of
  // the scene folder.
  const Case cases[] = {
      {"", "not JSON at offset 0"},
      {R"(["Boot",)", "not JSON at offset"},
      {R"({"scenes": ["Boot"]})", "expected a non-empty array of scene names"},
      {"[]", "expected a non-empty array of scene names"},
      {R"(["Boot", 3])", "entry 1: expected a scene name"},
      {R"([""])", "entry 0: expected a scene name"},
      {R"(["Boot", "Boot"])", "entry 1: \"Boot\" is listed twice"},
      {R"(["../Secret"])", "entry 0: \"../Secret\" is not a plain scene name"},
      {R"(["Sub/Scene"])", "entry 0: \"Sub/Scene\" is not a plain scene name"},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    const auto file = dir.Write("BuildList.json", c.json);
    std::string error;
    EXPECT_FALSE(app::ReadBuildList(file, dir.Path(), error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    // Position 0 means that the message begins with the path of the file at fault.
    EXPECT_EQ(error.find(file.string()), 0u) << error;
  }
  std::string error;
  EXPECT_FALSE(app::ReadBuildList("/nonexistent/BuildList.json", "/nonexistent", error));
  // A file that cannot be opened has its own message, unlike an empty one, which is reported as
  // bad JSON at offset 0.
  EXPECT_EQ(error, "/nonexistent/BuildList.json: cannot be read");
}

// A runtime on the real assets with a scratch data folder; quiet on stderr.
struct GameRun {
  // Members are destroyed in reverse order, so the runtime goes first, while the streams it was
  // given and its data folder still exist.
  ScratchFolder data;
  std::ostringstream out, err;
  app::Options options;
  // Stays null until the run starts, which leaves a test time to change the options.
  std::unique_ptr<app::Runtime> runtime;

  GameRun() {
    options.headless = true;
    options.dataDir = data.Path().string();
    options.assetsDir = ISOPAINT_SOURCE_ASSETS;
    options.logLevel = engine::LogLevel::Off;
  }
  int StartAndLoop() {
    runtime = std::make_unique<app::Runtime>(options, out, err);
    const int code = runtime->Start();
    // A failed start is returned as it is and the loop is never entered.
    return code != app::kExitOk ? code : runtime->Loop();
  }
};

TEST(Runtime, EndsAtTheFirstLimitReached) {
  struct Case { std::optional<int64_t> frames; std::optional<double> seconds; double dt; int64_t expected; };
  // An empty limit does not apply, and with both set the earlier one wins: 3 frames of 0.1 s end
  // long before 10 s, while 0.25 s at 0.05 s a frame ends after 5 of the 100 frames. A limit of 0
  // runs no frame at all.
  const Case cases[] = {
      {5, std::nullopt, 1.0 / 60, 5},
      {0, std::nullopt, 1.0 / 60, 0},
      {std::nullopt, 0.5, 0.1, 5},  // five fixed steps, though their sum is a hair under 0.5
      {std::nullopt, 0.0, 0.1, 0},
      {3, 10.0, 0.1, 3},
      {100, 0.25, 0.05, 5},
      {std::nullopt, 2.0, 0.5, 4},  // a long fixed step counts in full
  };
  for (const auto& c : cases) {
    GameRun run;
    run.options.frames = c.frames;
    run.options.seconds = c.seconds;
    // A fixed step makes the game's time depend on the number of frames and not on the speed of
    // the machine, so the expected counts are exact.
    run.options.fixedDt = c.dt;
    EXPECT_EQ(run.StartAndLoop(), app::kExitOk) << run.err.str();
    EXPECT_EQ(run.runtime->engine().time().frameCount, c.expected) << "dt " << c.dt;
    // The boot scene hands over to the next scene at the end of its first frame.
    EXPECT_EQ(run.runtime->engine().activeScene().name == "SceneCustomCode", c.expected == 0);
  }
}

TEST(Runtime, StopsAtAQuitRequestedDuringAFrame) {
  GameRun run;
  // Serves as a backstop: if the quit request were ignored, the loop would end at frame 100 and
  // fail the count below instead of running forever.
  run.options.frames = 100;
  run.runtime = std::make_unique<app::Runtime>(run.options, run.out, run.err);
  ASSERT_EQ(run.runtime->Start(), app::kExitOk) << run.err.str();
  engine::Engine& e = run.runtime->engine();
  auto* quitter = e.CreateObject("Quitter");
  e.DontDestroyOnLoad(quitter);  // the boot scene is left after its first frame
  struct QuitOnThirdUpdate : engine::Component {
    int updates = 0;
    bool quitNotified = false;
    void Update() override {
      // The request does not cut the frame short. The third frame is completed and no fourth
      // begins, so the count ends at 3.
      if (++updates == 3) engine().RequestQuit();
    }
    void OnApplicationQuit() override { quitNotified = true; }
  };
  // The pointer is read after the loop. It is still valid then because the object outlives the
  // scene change and the runtime that holds the engine has not been destroyed.
  auto* component = quitter->AddComponent<QuitOnThirdUpdate>();
  EXPECT_EQ(run.runtime->Loop(), app::kExitOk);
  EXPECT_EQ(e.time().frameCount, 3);
  EXPECT_TRUE(component->quitNotified);
}

TEST(Runtime, RefusesWhatTheCommandLineNamedWrongly) {
  struct Case { const char* what; std::function<void(app::Options&)> set; int code; const char* line; };
  // All of these give the usage code, since the mistake is in an argument, and the message names
  // the flag.
  const Case cases[] = {
      {"scene", [](app::Options& o) { o.scene = "Nowhere"; }, app::kExitUsage,
       "isopaint: --scene: no scene \"Nowhere\" in the build list (SceneCustomCode, "},
      {"assets", [](app::Options& o) { o.assetsDir = "/nonexistent/assets"; }, app::kExitUsage,
       "isopaint: --assets /nonexistent/assets: not a folder\n"},
      {"script", [](app::Options& o) { o.script = "/nonexistent/play.script"; }, app::kExitUsage,
       "isopaint: --script: cannot read \"/nonexistent/play.script\"\n"},
      // A folder opens as a stream and reads as empty: it must not pass for an empty script.
      {"script folder", [](app::Options& o) { o.script = ISOPAINT_TEST_DIR; }, app::kExitUsage,
       "isopaint: --script: cannot read \"" ISOPAINT_TEST_DIR "\"\n"},
  };
  for (const auto& c : cases) {
    GameRun run;
    c.set(run.options);
    EXPECT_EQ(run.StartAndLoop(), c.code) << c.what;
    // The line begins as given; the build list's names after the boot scene change with the game.
    EXPECT_EQ(run.err.str().rfind(c.line, 0), 0u) << c.what << ": " << run.err.str();
  }
}

TEST(Runtime, ABrokenBuildListFailsTheStart) {
  ScratchFolder assets;
  // The folder itself exists, so --assets is accepted. The fault is in its content, which gives
  // kExitFailed and not the usage code.
  assets.Write("scenes/BuildList.json", "[]");
  GameRun run;
  run.options.assetsDir = assets.Path().string();
  EXPECT_EQ(run.StartAndLoop(), app::kExitFailed);
  EXPECT_EQ(run.err.str(), "isopaint: " + (assets / "scenes/BuildList.json").string() +
                               ": expected a non-empty array of scene names\n");
}

}  // namespace

namespace {

TEST(Runtime, BootSceneLoadsFromItsFileWithoutErrors) {
  // Has to exist before the runtime is made, so that messages logged during the start are caught.
  enginetest::LogCapture log;
  GameRun run;
  run.runtime = std::make_unique<app::Runtime>(run.options, run.out, run.err);
  ASSERT_EQ(run.runtime->Start(), app::kExitOk) << run.err.str();
  // There is no call to Loop here, because the boot scene gives way to the next one at the end of
  // its first frame.
  EXPECT_NE(run.runtime->engine().FindPath("Boot"), nullptr);
  // Comparing with an empty list makes a failure print the logged messages themselves.
  EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{});
  EXPECT_EQ(log.Of(engine::LogType::Exception), std::vector<std::string>{});
}

}  // namespace
