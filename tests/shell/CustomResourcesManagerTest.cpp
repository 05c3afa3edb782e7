// The start-up loader on a small engine: plug-in resources in a scratch folder, configuration files
// beside them, and a build list of two scenes built in code.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "analytics/EventManager.h"
#include "config/CustomQualitySetup.h"
#include "config/QvParseJsonConfig.h"
#include "engine/LocalHttpServer.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Quality.h"
#include "logging/QvLoggerConsole.h"
#include "shell/CustomResourcesManager.h"

namespace {

using config::QvConfigsParser::QvParseJsonConfig;
using logging::QvLoggerConsole;
using shell::CustomResourcesManager;

// Smallest builds file the tests use: one Linux release build whose only language, EN, is also the
// one Project() lists as available. Boot, the configuration cases and the served copy share it.
const std::string kBuild = R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "linux", "language": ["EN"],
    "has_banner": false, "build_type": "release"}]})";

// topLevel is raw JSON members without outer braces, placed beside project_info rather than inside
// it. Passing "custom_code_debug": true gives {"project_info": {...}, "custom_code_debug": true};
// an empty string also drops the comma, so the text stays valid JSON.
std::string Project(const std::string& topLevel = "") {
  return R"({"project_info": {"available_languages": ["EN"], "banner_method": "none",
      "banner_position": {"x": "center", "y": "bottom"}, "orientation": "p", "resolutions": []})" +
         (topLevel.empty() ? "" : ", " + topLevel) + "}";
}

// The classes under test keep static state that outlives an engine, so it is reset on both sides
// of each test. A test sets configure, and a data folder of its own if it needs one, before
// calling Boot, then steps the engine by hand.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    CustomResourcesManager::ResetProcessState();
    QvParseJsonConfig::ResetProcessState();
    QvLoggerConsole::ResetProcessState();
    config::CustomQualitySetup::ResetProcessState();
    analytics::Tallimo::EventManager::ResetProcessState();
    engine::ResetQualityState();
  }

  // Resource files "CustomCode/NAME" for each name, the two configuration files, and a boot scene
  // holding one loader.
  void Boot(std::vector<std::string> plugins, const std::string& project = Project()) {
    for (const auto& name : plugins) folder.Write("resources/CustomCode/" + name + ".txt", "");
    // With no plug-ins the loop above writes nothing, so the folder is made here and exists even
    // when empty.
    std::filesystem::create_directories(folder / "resources/CustomCode");
    folder.Write("data/qv_project.txt", project);
    folder.Write("data/qv_builds.txt", kBuild);
    // A data folder chosen earlier is kept, which is how the network test points the loader at its
    // server instead of the local files.
    if (QvParseJsonConfig::dataFolder.empty()) QvParseJsonConfig::dataFolder = (folder / "data").string();
    engine.SetResources(std::make_unique<engine::Resources>(folder / "resources"));
    // The builder runs again whenever scene 0 is loaded and overwrites loader with the newest one.
    // A test that loads the boot scene twice must save the first pointer itself.
    engine.SetBuildList({{"SceneCustomCode", "", [this](engine::Engine& e) { loader = AddLoader(e); }},
                         {"Start", "", [](engine::Engine& e) { e.CreateObject("StartMarker"); }}});
    // A failed ASSERT here returns from Boot only; the calling test carries on.
    ASSERT_TRUE(engine.LoadSceneNow(0));
  }
  // configure runs inside the batch, so the loader's fields are already set when EndBatch closes
  // it.
  CustomResourcesManager* AddLoader(engine::Engine& e) {
    auto* object = e.CreateObject("CustomCode");
    e.BeginBatch();
    auto* m = object->AddComponent<CustomResourcesManager>();
    if (configure) configure(*m);
    e.EndBatch();
    return m;
  }
  // Each entry is a whole log message, line breaks included, so the size of the result is the
  // number of start reports and not of plug-ins named.
  std::vector<std::string> StartsLines() const {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
      if (l.text.starts_with("CustomResourceManager: Starts with plugins:")) out.push_back(l.text);
    return out;
  }

  // Members are destroyed in reverse order: the engine goes first, while the log capture and the
  // scratch folder still exist.
  enginetest::ScratchFolder folder;
  enginetest::LogCapture log;
  engine::Engine engine;
  CustomResourcesManager* loader = nullptr;
  std::function<void(CustomResourcesManager&)> configure;
};

// The names are given out of order to show that the loader sorts them. Extra stays in classes but
// gets neither a start line nor an object, while the parser is named in the start line without
// having a resource file or a place in pluginObjects.
TEST_F(LoaderTest, PluginsComeFromTheResourcesWithTheConsoleLastAndOneStartLine) {
  Boot({"QvLoggerConsole", "Extra", "CustomQualitySetup", "EventManager"});
  engine.Step();
  ASSERT_TRUE(CustomResourcesManager::isInit);
  EXPECT_EQ(loader->classes, (std::vector<std::string>{"CustomQualitySetup", "EventManager", "Extra", "QvLoggerConsole"}));
  EXPECT_EQ(StartsLines(), std::vector<std::string>{"CustomResourceManager: Starts with plugins:\n"
                                                    "    Qv Configs Parser\n    Custom Quality Setup\n    Tallimo\n    Qv Logger"});
  std::vector<std::string> objects;
  for (auto* o : loader->pluginObjects()) objects.push_back(o->name());
  EXPECT_EQ(objects, (std::vector<std::string>{"CustomQualitySetup", "Tallimo", "QvLogger"}));
  engine.Step();
  EXPECT_TRUE(analytics::Tallimo::EventManager::loaded());
  EXPECT_TRUE(analytics::Tallimo::EventManager::customCodeEnable);
  EXPECT_EQ(engine.activeScene().name, "Start");  // the start step left the boot scene
  EXPECT_TRUE(QvLoggerConsole::customCodeIsInit);
}

// The console's resource file is present, yet the switch alone keeps it out of both the start line
// and the plug-in objects.
TEST_F(LoaderTest, EmptyFolderOrDisabledPluginsNameOnlyTheParser) {
  configure = [](CustomResourcesManager& m) { m.enableQvLogger = false; };
  Boot({"QvLoggerConsole"});
  engine.Step();
  EXPECT_EQ(StartsLines(), std::vector<std::string>{"CustomResourceManager: Starts with plugins:\n    Qv Configs Parser"});
  EXPECT_TRUE(loader->pluginObjects().empty());
}

TEST_F(LoaderTest, ASecondBootSceneKeepsOneLoaderAndOneStartLine) {
  Boot({"QvLoggerConsole"});
  engine.Step();
  CustomResourcesManager* first = loader;
  ASSERT_TRUE(engine.LoadSceneNow(0));
  engine.Step();
  engine.Step();
  EXPECT_EQ(engine.FindObjectsOfType<CustomResourcesManager>(), std::vector<CustomResourcesManager*>{first});
  EXPECT_EQ(CustomResourcesManager::Instance(), first);
  EXPECT_EQ(StartsLines().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<QvLoggerConsole>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<QvParseJsonConfig>().size(), 1u);
}

TEST_F(LoaderTest, ConfigurationSwitchesReadTheWholeNameAndTheTruthOfTheText) {
  // topLevel goes to Project(); the four switches are the expected loader fields, and warns means
  // exactly one warning instead of none.
  struct Case {
    std::string topLevel;
    bool tallimo, qvEvents, console, debugMenu;
    bool warns;
  };
  // Names match whole but in any letter case: "QVEVENTS" counts, "tallimo " with its trailing
  // space does not. Switches take JSON booleans or text, so "TRUE" is on; "maybe" is neither, so
  // it leaves the console off and warns.
  const Case cases[] = {
      {R"("debug_mode_for_plugins": ["Tallimo", "QVEVENTS"])", true, true, false, false, false},
      // Partial or empty names switch nothing on (a "contains" match once did).
      {R"("debug_mode_for_plugins": ["", "qv", "tallimo ", "events"])", false, false, false, false, false},
      {R"("enable_qvlogger_console": "TRUE", "custom_code_debug": true)", false, false, true, true, false},
      {R"("enable_qvlogger_console": "false", "custom_code_debug": false)", false, false, false, false, false},
      {R"("enable_qvlogger_console": "maybe")", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topLevel);
    // Without this, isInit would still be true from the previous case. It comes before dataFolder
    // is set for the new one.
    Reset();
    // A capture for each case keeps one case's warning out of the next count.
    enginetest::LogCapture capture;
    engine::Engine e;
    enginetest::ScratchFolder data;
    data.Write("qv_project.txt", Project(c.topLevel));
    data.Write("qv_builds.txt", kBuild);
    QvParseJsonConfig::dataFolder = data.Path().string();
    auto* m = AddLoader(e);
    e.Step();
    ASSERT_TRUE(CustomResourcesManager::isInit);
    EXPECT_EQ(m->tallimoDebugMode, c.tallimo);
    EXPECT_EQ(m->qvEventsDebugMode, c.qvEvents);
    EXPECT_EQ(m->enableLogConsole, c.console);
    EXPECT_EQ(QvLoggerConsole::ccEnableConsole, c.console) << "pushed before the plug-ins are made";
    EXPECT_EQ(m->debugMenu, c.debugMenu);
    EXPECT_EQ(capture.Of(engine::LogType::Warning).size(), c.warns ? 1u : 0u);
  }
}

TEST_F(LoaderTest, StartStepOutsideTheBootSceneLoadsNothingButRaisesEndInit) {
  // The name differs from the active boot scene, so the start step stays where it is.
  configure = [](CustomResourcesManager& m) { m.customCodeSceneName = "Elsewhere"; };
  std::vector<int> calls;
  // Registered before start-up, this callback has to wait for the end of initialisation, and it
  // must run exactly once.
  CustomResourcesManager::isInitPlugin([&] { calls.push_back(1); });
  Boot({});
  engine.Step();
  EXPECT_EQ(engine.activeScene().name, "SceneCustomCode");
  EXPECT_EQ(calls, std::vector<int>{1});
  CustomResourcesManager::isInitPlugin([&] { calls.push_back(2); });  // after start-up: at once
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(LoaderTest, ConsoleCreatedByTheLoaderStartsWithTheConfigurationsSettings) {
  Boot({"QvLoggerConsole"}, Project(R"("enable_qvlogger_console": "true")"));
  engine.Step();
  engine.Step();
  QvLoggerConsole* console = QvLoggerConsole::Instance();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->enableConsole);
  EXPECT_TRUE(console->visible);
}

// Boot also writes local files, but without the console switch. A visible console therefore shows
// that the served configuration was the one read.
TEST_F(LoaderTest, PluginsCreatedWhileTheFilesComeOverTheNetworkSurviveTheStartStep) {
  folder.Write("served/qv_project.txt", Project(R"("enable_qvlogger_console": "true")"));
  folder.Write("served/qv_builds.txt", kBuild);
  // The requested path brings its own leading slash, so "/qv_builds.txt" maps to
  // served/qv_builds.txt; a file that can't be opened is answered with 404.
  enginetest::LocalHttpServer server([this](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(folder / ("served" + path), std::ios::binary);
    if (!in) return enginetest::LocalHttpServer::Response(404, "");
    std::ostringstream s;
    s << in.rdbuf();
    return enginetest::LocalHttpServer::Response(200, s.str());
  });
  ASSERT_TRUE(server.running());
  QvParseJsonConfig::dataFolder = server.Url("");
  Boot({"CustomQualitySetup", "QvLoggerConsole"});
  // Each turn gives the server a millisecond of real time before the engine steps. The 2000-frame
  // limit, at least two seconds, turns a stalled download into a failed assertion below instead of
  // a hang.
  for (int frame = 0; frame < 2000 && !CustomResourcesManager::isInit; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step();
  }
  ASSERT_TRUE(CustomResourcesManager::isInit);
  engine.Step();
  engine.Step();
  EXPECT_EQ(engine.activeScene().name, "Start");
  EXPECT_EQ(loader->pluginObjects().size(), 2u) << "every plug-in object lives on after the scene change";
  ASSERT_NE(QvLoggerConsole::Instance(), nullptr);
  EXPECT_TRUE(QvLoggerConsole::Instance()->visible);
  EXPECT_NE(engine.FindObjectOfType<config::CustomQualitySetup>(), nullptr);
}

}  // namespace
