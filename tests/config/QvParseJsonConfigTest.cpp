/*
 * Checks how two JSON files, one for the project and one for the build, fill process-wide stores
 * and how other code learns that they are ready. The direct tests hand text and a local store to
 * parseProjectInfo or parseBuildParams and look at conversions, defaults and error lines. The
 * engine tests set dataFolder, create the parser and step the engine: when both stores are loaded
 * the isParseEnd callbacks run, while a fault makes the engine quit with status 1. All of that
 * state is static, so it is reset around each fixture test, and dataFolder has to be set before
 * the parser runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "config/ConfigsParserTypes.h"
#include "config/QvParseJsonConfig.h"
#include "config/WebParseJsonConfig.h"
#include "engine/LocalHttpServer.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"

namespace {

namespace qv = config::QvConfigsParser;
using qv::QvBuildParamsInside;
using qv::QvParseJsonConfig;
using qv::QvProjectInfoInside;

// A valid project_info member without the outer braces, so that Project can put other members
// beside it. The number among the languages is there to be turned into text.
const std::string kInfo =
    R"("project_info": {"available_languages": ["EN", 2], "banner_method": "none",
        "banner_position": {"x": "left", "y": "top"}, "orientation": "p", "resolutions": [1080]})";
const std::string kProject = "{" + kInfo + "}";
// The smallest build file used here that passes all checks; its fields are the required ones.
const std::string kBuild =
    R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "linux", "language": ["EN"],
        "has_banner": true, "build_type": "test"}]})";

// The comma is added only when there is something to follow it, since a trailing comma would make
// the text invalid JSON.
std::string Project(const std::string& topLevel) { return "{" + kInfo + (topLevel.empty() ? "" : ", " + topLevel) + "}"; }

// Reads the whole file in binary mode, so its bytes reach the parser unchanged. If the file cannot
// be opened the result is an empty string.
std::string ShippedFile(const char* name) {
  std::ifstream in(std::string(ISOPAINT_SOURCE_ASSETS) + "/data/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The parser's statics are cleared on both sides of a test, so a test may leave them loaded or
// failed.
class QvParseJsonConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { QvParseJsonConfig::ResetProcessState(); }
  void TearDown() override { QvParseJsonConfig::ResetProcessState(); }

  // Passing an empty string leaves that file unwritten. The folder is set last, which is early
  // enough as long as no parser has been stepped.
  void WriteFiles(const std::string& project, const std::string& build) {
    if (!project.empty()) data.Write("qv_project.txt", project);
    if (!build.empty()) data.Write("qv_builds.txt", build);
    QvParseJsonConfig::dataFolder = data.Path().string();
  }
  // Steps until `done` or about two seconds of background work.
  static void StepUntil(engine::Engine& engine, const std::function<bool()>& done) {
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
      // A request is answered on another thread and needs real time. Without the pause the 2000
      // frames could be over before the answer arrives.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine.Step();
    }
  }

  enginetest::ScratchFolder data;
  enginetest::LogCapture log;
};

// An integer may be a number or text as long as it is whole and fits an int: "45" and 45.0 give
// 45, while 45.5, "4.5", 3000000000 and true keep the default 60. A boolean switch takes a JSON
// boolean only, so the text "false" leaves advertisingAtTheStart true. The opacity accepts text
// too, but "inf" and 1e300, which no float can hold, keep 0.95.
TEST_F(QvParseJsonConfigTest, TopLevelSwitchesConvertAsTheirTypesSay) {
  struct Case {
    const char* topLevel;
    std::function<void(const QvProjectInfoInside&)> check;
  };
  const Case cases[] = {
      // The switches belong beside project_info: inside it they are not read, so all take defaults.
      {"", [](const QvProjectInfoInside& s) {
         EXPECT_EQ(s.interstitialDelay, 60);
         EXPECT_TRUE(s.advertisingAtTheStart);
         EXPECT_FLOAT_EQ(s.startScreenOpacity, 0.95f);
         EXPECT_FALSE(s.disableAutoInterstitial);
         EXPECT_FALSE(s.enableQvLoggerConsole);
         EXPECT_EQ(s.customCodeDebug, "");
         EXPECT_EQ(s.debugModeForPlugins, qv::TextList{});
         // Null means that the member is missing. An empty array in the file gives a list without
         // entries instead, so the two can be told apart.
         EXPECT_EQ(s.autoInterstitialScenes, nullptr);
         EXPECT_FALSE(s.customQualitySettings);
       }},
      {R"("interstitial_delay": "45")", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, 45); }},
      {R"("interstitial_delay": 45)", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, 45); }},
      {R"("interstitial_delay": 45.0)", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, 45); }},
      {R"("interstitial_delay": "-7")", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, -7); }},
      {R"("interstitial_delay": 45.5)", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, 60); }},
      {R"("interstitial_delay": "4.5")", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, 60); }},
      {R"("interstitial_delay": 3000000000)", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, 60); }},
      {R"("interstitial_delay": true)", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.interstitialDelay, 60); }},
      {R"("app_id": "12", "offers_app_id": -3)", [](const QvProjectInfoInside& s) {
         // Text and number are both taken, negative values included. An id that the file does not
         // name stays 0.
         EXPECT_EQ(s.app_id, 12);
         EXPECT_EQ(s.offers_app_id, -3);
         EXPECT_EQ(s.balancer_app_id, 0);
       }},
      {R"("advertising_at_the_start": "false")", [](const QvProjectInfoInside& s) { EXPECT_TRUE(s.advertisingAtTheStart); }},
      {R"("advertising_at_the_start": false)", [](const QvProjectInfoInside& s) { EXPECT_FALSE(s.advertisingAtTheStart); }},
      {R"("disable_auto_interstitial": 1, "event-console": true)", [](const QvProjectInfoInside& s) {
         // The number 1 is not a boolean, so the switch stays off. The key of the other one is
         // spelled with a hyphen, unlike the other keys here.
         EXPECT_FALSE(s.disableAutoInterstitial);
         EXPECT_TRUE(s.eventConsole);
       }},
      {R"("start_screen_opacity": "0.5")", [](const QvProjectInfoInside& s) { EXPECT_FLOAT_EQ(s.startScreenOpacity, 0.5f); }},
      {R"("start_screen_opacity": "inf")", [](const QvProjectInfoInside& s) { EXPECT_FLOAT_EQ(s.startScreenOpacity, 0.95f); }},
      {R"("start_screen_opacity": 1e300)", [](const QvProjectInfoInside& s) { EXPECT_FLOAT_EQ(s.startScreenOpacity, 0.95f); }},
      {R"("custom_code_debug": true)", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.customCodeDebug, "True"); }},
      {R"("custom_code_debug": false)", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.customCodeDebug, "False"); }},
      {R"("custom_code_debug": "yes")", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.customCodeDebug, ""); }},
      {R"("enable_qvlogger_console": false)", [](const QvProjectInfoInside& s) { EXPECT_FALSE(s.enableQvLoggerConsole); }},
      {R"("enable_qvlogger_console": "false")", [](const QvProjectInfoInside& s) { EXPECT_EQ(s.enableQvLoggerConsole, "false"); }},
      {R"("debug_mode_for_plugins": ["Tallimo", 7])", [](const QvProjectInfoInside& s) {
         // List entries that are numbers are stored as text, not dropped.
         EXPECT_EQ(s.debugModeForPlugins, (qv::TextList{"Tallimo", "7"}));
       }},
      {R"("auto_interstitial_scenes": [])", [](const QvProjectInfoInside& s) {
         // The pointer must be set before it can be dereferenced, which is why this is an
         // assertion that ends the check.
         ASSERT_NE(s.autoInterstitialScenes, nullptr);
         EXPECT_TRUE(s.autoInterstitialScenes->empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topLevel);
    // A fresh store for each case, since a value that is refused or missing leaves what the store
    // already held.
    QvProjectInfoInside store;
    ASSERT_TRUE(QvParseJsonConfig::parseProjectInfo(Project(c.topLevel), store));
    EXPECT_TRUE(store._loaded);
    c.check(store);
  }
  // The same switches inside project_info are not read.
  QvProjectInfoInside inside;
  ASSERT_TRUE(QvParseJsonConfig::parseProjectInfo(
      R"({"project_info": {"available_languages": [], "banner_method": "none", "banner_position": {"x": "left",
          "y": "top"}, "orientation": "p", "resolutions": [], "interstitial_delay": 5, "advertising_at_the_start": false,
          "start_screen_opacity": 0.1}})",
      inside));
  EXPECT_EQ(inside.interstitialDelay, 60);
  EXPECT_TRUE(inside.advertisingAtTheStart);
  EXPECT_FLOAT_EQ(inside.startScreenOpacity, 0.95f);
  // A switch of the wrong type is not a fault: parsing succeeds, the default stays and nothing is
  // logged.
  EXPECT_TRUE(log.Lines().empty());
}

// Everything keeps its position in the lists, converted to text where needed: 2.5 becomes "2.5".
TEST_F(QvParseJsonConfigTest, ProjectInfoListsAndPresetsKeepTheFilesOrder) {
  QvProjectInfoInside store;
  // Filled beforehand, because the text below has no such member and the list must survive the
  // parse.
  store.autoInterstitialScenes = std::make_shared<qv::TextList>(qv::TextList{"kept"});
  const std::string text = R"({"project_info": {"available_languages": ["EN", 2, 2.5], "banner_method": "xml",
      "quality_settings": [{"ram": 2048}, 5, {"ram": "1024", "quality_level": 1.5, "master_texture_limit": 2}],
      "banner_position": {"x": "right", "y": "center"}, "orientation": "ar", "resolutions": ["a", true]}})";
  ASSERT_TRUE(QvParseJsonConfig::parseProjectInfo(text, store));
  EXPECT_EQ(store.availableLanguages, (qv::TextList{"EN", "2", "2.5"}));
  // In a list, true becomes lower-case text, while custom_code_debug turns the same value into
  // "True".
  EXPECT_EQ(store.resolutions, (qv::TextList{"a", "true"}));
  using P = qv::CustomQualitySetting;
  // The entry 5 is no object, yet it stays as a preset of zeros, so positions match the file. In
  // the last entry "1024" is read as a number and 1.5 falls back to 0 because it is not whole.
  // Nothing is sorted here; that happens when a preset is chosen.
  EXPECT_EQ(store.customQualitySettings, (std::vector<P>{{2048, 0, 0}, {0, 0, 0}, {1024, 0, 2}}));
  EXPECT_EQ(store.bannerMethod, "xml");
  EXPECT_EQ(store.bannerPosition, (qv::banPos{"right", "center"}));
  EXPECT_EQ(store.orientation, "ar");
  // Missing "auto_interstitial_scenes" leaves the store's list; a snapshot shares it.
  ASSERT_NE(store.autoInterstitialScenes, nullptr);
  EXPECT_EQ(*store.autoInterstitialScenes, qv::TextList{"kept"});
  // This compares pointers, not contents: the snapshot holds the same list object, so a change
  // made to that list shows in both.
  EXPECT_EQ(qv::QvProjectInfo::From(store).autoInterstitialScenes, store.autoInterstitialScenes);
}

// Fields are checked in a fixed order and the first fault ends the parse, so a text with several
// gaps gives one line. A build object with only innerID, for instance, is reported for its missing
// bundle.
TEST_F(QvParseJsonConfigTest, EachFaultLogsItsOneLineAndLeavesTheFileUnloaded) {
  struct Case { bool build; std::string text; std::string message; };
  // This and the next two are openings that are valid as far as they go, so a case needs to spell
  // out only the part that fails.
  const std::string bp = R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "p", "language": [],)";
  const std::string pi = R"({"project_info": {"available_languages": [], )";
  const std::string pos = R"("banner_method": "none", "banner_position": )";
  // The ending of the message tells the kind of fault: parsing failed for a missing member or a
  // wrong type, empty for "", and invalid value for a word that is not allowed. Words are matched
  // with their case, so "None" and "Release" are refused. The byte \xff is not valid UTF-8 and
  // fails the whole file, not just its member.
  const Case cases[] = {
      {false, "[]", "qv_project.txt field parsing failed!"},
      {false, "{", "qv_project.txt field parsing failed!"},
      {false, "{\"project_info\": \"\xff\"}", "qv_project.txt field parsing failed!"},
      {false, R"({"project_info": []})", "qv_project.txt: project_info field parsing failed!"},
      {false, R"({"project_info": {"available_languages": "EN"}})",
       "qv_project.txt: project_info: available_languages field parsing failed!"},
      {false, pi + R"("other": 0}})", "qv_project.txt: project_info: banner_method field parsing failed!"},
      {false, pi + R"("banner_method": 3}})", "qv_project.txt: project_info: banner_method field parsing failed!"},
      {false, pi + R"("banner_method": ""}})", "qv_project.txt: project_info: banner_method field is empty!"},
      {false, pi + R"("banner_method": "None"}})", "qv_project.txt: project_info: banner_method field has invalid value!"},
      {false, pi + pos + "[]}}", "qv_project.txt: project_info: banner_position field parsing failed!"},
      {false, pi + pos + R"({"y": "top"}}})", "qv_project.txt: project_info: banner_position: x field parsing failed!"},
      {false, pi + pos + R"({"x": "middle"}}})", "qv_project.txt: project_info: banner_position: x field has invalid value!"},
      {false, pi + pos + R"({"x": "left", "y": ""}}})", "qv_project.txt: project_info: banner_position: y field is empty!"},
      {false, pi + pos + R"({"x": "left", "y": null}}})", "qv_project.txt: project_info: banner_position: y field parsing failed!"},
      {false, pi + pos + R"({"x": "left", "y": "top"}, "orientation": "q"}})",
       "qv_project.txt: project_info: orientation field has invalid value!"},
      {false, pi + pos + R"({"x": "left", "y": "top"}, "orientation": "p"}})",
       "qv_project.txt: project_info: resolutions field parsing failed!"},
      {true, "3", "qv_builds.txt parsing failed!"},
      {true, R"({"build_params": {}})", "qv_builds.txt: build_params field parsing failed!"},
      // An empty array or a first element that is no object has no build object: never indexed past.
      {true, R"({"build_params": []})", "qv_builds.txt: build_params field parsing failed!"},
      {true, R"({"build_params": [1, {"bundle": "b"}]})", "qv_builds.txt: build_params field parsing failed!"},
      {true, R"({"build_params": [{"innerID": "i"}]})", "qv_builds.txt: build_params: bundle field parsing failed!"},
      {true, R"({"build_params": [{"bundle": ["b"]}]})", "qv_builds.txt: build_params: bundle field parsing failed!"},
      {true, R"({"build_params": [{"bundle": "b", "innerID": ""}]})", "qv_builds.txt: build_params: innerID field is empty!"},
      {true, R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": 1}]})",
       "qv_builds.txt: build_params: platform field parsing failed!"},
      {true, R"({"build_params": [{"bundle": "b", "innerID": "i", "platform": "p", "language": "EN"}]})",
       "qv_builds.txt: build_params: language field parsing failed!"},
      // "has_banner" is required: missing or not a boolean is a fault, not a silent false.
      {true, bp + R"("build_type": "test"}]})", "qv_builds.txt: build_params: has_banner field parsing failed!"},
      {true, bp + R"("has_banner": "false", "build_type": "test"}]})",
       "qv_builds.txt: build_params: has_banner field parsing failed!"},
      {true, bp + R"("has_banner": false, "build_type": ""}]})", "qv_builds.txt: build_params: build_type field is empty!"},
      {true, bp + R"("has_banner": false, "build_type": "Release"}]})",
       "qv_builds.txt: build_params: build_type field has invalid value!"},
      {true, bp + R"("has_banner": false}]})", "qv_builds.txt: build_params: build_type field parsing failed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A capture of its own for each case, so the count of one line below covers this parse alone.
    enginetest::LogCapture capture;
    QvBuildParamsInside build;
    QvProjectInfoInside project;
    EXPECT_FALSE(c.build ? QvParseJsonConfig::parseBuildParams(c.text, build)
                         : QvParseJsonConfig::parseProjectInfo(c.text, project));
    // The loaded flag must stay unset after any fault, since fields read before it may already be
    // stored.
    EXPECT_FALSE(build._loaded || project._loaded);
    const auto lines = capture.Lines();
    // Must hold before the first line is indexed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "QvConfigParser: " + c.message);
    EXPECT_EQ(lines[0].type, engine::LogType::Error);
  }
}

// Here x is valid and y is empty, and neither is stored: the anchor changes only once both parts
// have passed. Other fields are stored one by one, so a failed parse can leave a store partly
// updated.
TEST_F(QvParseJsonConfigTest, AFailedBannerPositionKeepsTheOldAnchorAndTheFirstBuildObjectCounts) {
  QvProjectInfoInside project;
  project.bannerPosition = qv::banPos{"center", "bottom"};
  EXPECT_FALSE(QvParseJsonConfig::parseProjectInfo(
      R"({"project_info": {"available_languages": [], "banner_method": "none", "banner_position": {"x": "left", "y": ""}}})",
      project));
  EXPECT_EQ(project.bannerPosition, (qv::banPos{"center", "bottom"}));
  EXPECT_EQ(project.bannerMethod, "none");  // what was stored before the fault stays

  QvBuildParamsInside build;
  // The second build object lacks nearly all required fields and still causes no fault, because it
  // is not looked at.
  ASSERT_TRUE(QvParseJsonConfig::parseBuildParams(
      R"({"build_params": [{"bundle": "first", "innerID": "i", "platform": "p", "language": [1, "EN"],
          "has_banner": true, "build_type": "screenshot"}, {"bundle": "second"}]})",
      build));
  EXPECT_EQ(build.bundle, "first");
  EXPECT_EQ(build.language, (qv::TextList{"1", "EN"}));
  EXPECT_TRUE(build.hasBanner);
  EXPECT_EQ(build.build_type, "screenshot");
}

// Callbacks registered before loading wait and then run in the order they were added. One added
// after loading runs at once, inside the isParseEnd call.
TEST_F(QvParseJsonConfigTest, InitIsRaisedOnceDuringStartAndIsParseEndKeepsTheCallOrder) {
  WriteFiles(kProject, kBuild);
  // Before loading the getter gives an empty result, so callers have to test it before use.
  EXPECT_FALSE(QvParseJsonConfig::GetQvBuildParams());
  std::vector<int> calls;
  QvParseJsonConfig::isParseEnd([&] { calls.push_back(1); });
  QvParseJsonConfig::isParseEnd([&] {
    calls.push_back(2);
    // The project file is the second to finish: both stores are loaded when Init runs.
    EXPECT_TRUE(QvProjectInfoInside::Instance()._loaded && QvBuildParamsInside::Instance()._loaded);
  });
  engine::Engine engine;
  QvParseJsonConfig* parser = QvParseJsonConfig::Create(engine);
  EXPECT_EQ(parser->gameObject().name(), "QvConfigsParser");
  // With files on disk a single step is enough to load both and run the callbacks.
  engine.Step();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(QvParseJsonConfig::isInit);
  EXPECT_FALSE(engine.quitRequested());

  QvParseJsonConfig::isParseEnd([&] { calls.push_back(3); });  // loaded: runs before returning
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  const auto build = QvParseJsonConfig::GetQvBuildParams();
  const auto project = QvParseJsonConfig::GetQvProjectInfo();
  // Both are dereferenced below, so an empty one has to end the test here.
  ASSERT_TRUE(build && project);
  EXPECT_EQ(build->build_type, "test");
  EXPECT_EQ(project->availableLanguages, (qv::TextList{"EN", "2"}));

  // A later parser (a second boot scene) only removes itself; Ensure finds the live one.
  EXPECT_EQ(QvParseJsonConfig::Ensure(engine), parser);
  // The second parser needs frames to start and to remove itself. Afterwards one parser is left,
  // and the count of three calls shows that the callbacks were not run again.
  QvParseJsonConfig::Create(engine);
  engine.Step();
  engine.Step();
  EXPECT_EQ(engine.FindObjectsOfType<QvParseJsonConfig>().size(), 1u);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

// One file's fault does not keep the other from loading, but the callbacks need both. The engine
// is asked to quit with status 1 so that whoever started the program can see the failure.
TEST_F(QvParseJsonConfigTest, AFaultyOrMissingFileQuitsWithAFailureAndNeverRaisesInit) {
  struct Case { std::string project, build, error; };
  const Case cases[] = {
      {kProject, R"({"build_params": []})", "QvConfigParser: qv_builds.txt: build_params field parsing failed!"},
      {kProject, "", "QvConfigParser: File reading error! Message: "},  // missing build file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The failed flag and the loaded stores are static and would carry over from the previous
    // case.
    QvParseJsonConfig::ResetProcessState();
    // A new folder for each case: in a shared one the build file of the first case would still be
    // there when the second needs it missing.
    enginetest::ScratchFolder folder;
    if (!c.project.empty()) folder.Write("qv_project.txt", c.project);
    if (!c.build.empty()) folder.Write("qv_builds.txt", c.build);
    QvParseJsonConfig::dataFolder = folder.Path().string();
    enginetest::LogCapture capture;
    bool called = false;
    QvParseJsonConfig::isParseEnd([&] { called = true; });
    engine::Engine engine;
    QvParseJsonConfig::Create(engine);
    engine.Step();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitStatus(), 1);
    EXPECT_TRUE(QvParseJsonConfig::failed());
    EXPECT_FALSE(called);
    EXPECT_TRUE(QvParseJsonConfig::GetQvProjectInfo());  // the good file still loaded
    EXPECT_FALSE(QvParseJsonConfig::GetQvBuildParams());
    const auto errors = capture.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the beginning is compared, because the rest of a reading error can differ between
    // systems.
    EXPECT_TRUE(errors[0].starts_with(c.error)) << errors[0];
  }
}

// A dataFolder that is a web address is read by request instead of from disk. An answer other than
// success has to count as a failed read whatever its body holds.
TEST_F(QvParseJsonConfigTest, AnAddressIsReadByWebRequestAndAFailedRequestIsAReadFailure) {
  enginetest::LocalHttpServer server([](const std::string& path) -> std::optional<std::string> {
    if (path == "/ok/qv_project.txt") return enginetest::LocalHttpServer::Response(200, kProject);
    if (path == "/ok/qv_builds.txt") return enginetest::LocalHttpServer::Response(200, kBuild);
    // An error page that would parse as a valid build file if it were taken for the file.
    return enginetest::LocalHttpServer::Response(404, kBuild);
  });
  ASSERT_TRUE(server.running());

  // This address has no slash at its end and the one further down has one; the file names have to
  // be joined properly to the first to match the server's paths.
  QvParseJsonConfig::dataFolder = server.Url("/ok");
  {
    // The inner scope ends the first engine and its parser before the statics are reset for the
    // second run.
    engine::Engine engine;
    QvParseJsonConfig::Create(engine);
    engine.Step();
    StepUntil(engine, [] { return QvParseJsonConfig::isInit; });
    EXPECT_TRUE(QvParseJsonConfig::isInit);
    EXPECT_EQ(QvBuildParamsInside::Instance().bundle, "b");
  }

  QvParseJsonConfig::ResetProcessState();
  QvParseJsonConfig::dataFolder = server.Url("/missing/");
  // Created after the successful part, so it holds the errors of the failing run alone.
  enginetest::LogCapture capture;
  engine::Engine engine;
  QvParseJsonConfig::Create(engine);
  // The two files are requested separately and each reports its own failure, so the wait is for
  // the second error and not just the first.
  StepUntil(engine, [&] { return capture.Of(engine::LogType::Error).size() >= 2; });
  EXPECT_EQ(capture.Of(engine::LogType::Error),
            (std::vector<std::string>{"QvConfigParser: File reading error! Message: HTTP status 404",
                                      "QvConfigParser: File reading error! Message: HTTP status 404"}));
  EXPECT_EQ(engine.exitStatus(), 1);
  EXPECT_FALSE(QvBuildParamsInside::Instance()._loaded);
}

// Two readers parse the same shipped files, so an edit that suits one but not the other shows up
// here.
TEST_F(QvParseJsonConfigTest, TheShippedFilesLoadAndTheOlderReaderAgreesOnWhatBothRead) {
  QvProjectInfoInside project;
  QvBuildParamsInside build;
  ASSERT_TRUE(QvParseJsonConfig::parseProjectInfo(ShippedFile("qv_project.txt"), project));
  ASSERT_TRUE(QvParseJsonConfig::parseBuildParams(ShippedFile("qv_builds.txt"), build));

  namespace old = config::ConfigsParser;
  old::ProjectInfoInside oldProject;
  old::BuildParamsInside oldBuild;
  ASSERT_TRUE(old::WebParseJsonConfig::parseProjectInfo(ShippedFile("qv_project.txt"), oldProject));
  ASSERT_TRUE(old::WebParseJsonConfig::parseBuildParams(ShippedFile("qv_builds.txt"), oldBuild));
  // The older lists have entries that may be absent. Giving those a visible text makes an absent
  // entry show as a difference instead of vanishing.
  auto texts = [](const old::TextList& list) {
    qv::TextList out;
    for (const auto& e : list) out.push_back(e.value_or("(absent)"));
    return out;
  };
  EXPECT_EQ(project.availableLanguages, texts(*oldProject.availableLanguages));
  EXPECT_EQ(build.language, texts(*oldBuild.language));
  EXPECT_EQ(build.build_type, oldBuild.build_type);
  // Tied to the shipped project file: adding or removing a language there means changing this
  // number.
  EXPECT_EQ(project.availableLanguages->size(), 14u);
}

// The whole text must match: nothing is trimmed, so "true " with a space is refused, as are the
// empty text and other words. A refusal is an empty result and not false, so the caller can fall
// back to its own default.
TEST(QvConfigTypes, TruthTextIsTrueOrFalseInAnyCase) {
  EXPECT_EQ(qv::ReadTruthText("TRUE"), true);
  EXPECT_EQ(qv::ReadTruthText("true"), true);
  EXPECT_EQ(qv::ReadTruthText("False"), false);
  EXPECT_EQ(qv::ReadTruthText("no"), std::nullopt);
  EXPECT_EQ(qv::ReadTruthText(""), std::nullopt);
  EXPECT_EQ(qv::ReadTruthText("true "), std::nullopt);
}

}  // namespace
