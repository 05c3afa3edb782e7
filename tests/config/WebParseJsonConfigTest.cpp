// The start parser's file readers: their log lines, what they store, and the loading tasks.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <rapidjson/document.h>

#include "config/ConfigsParserFixture.h"
#include "engine/core/Engine.h"
#include "engine/LocalHttpServer.h"

using namespace configtest;
using cp::BuildParamsInside;
using cp::ProjectInfoInside;
using cp::TextList;
using cp::WebParseJsonConfig;

namespace {

// "prefix*" matches any line that starts with prefix.
void ExpectLines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  // ASSERT_EQ returns from this helper only, so the calling test goes on to its next case.
  // Returning here also keeps the loop below from indexing past the end of got when fewer lines
  // were logged than expected.
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < want.size(); ++i) {
    // The final character is cut off before comparing: "qv_project.txt: invalid JSON at offset*"
    // accepts any offset after that prefix. This keeps the tables independent of where exactly the
    // JSON reader gives up.
    if (want[i].ends_with('*'))
      EXPECT_TRUE(got[i].starts_with(want[i].substr(0, want[i].size() - 1))) << i << ": " << got[i];
    else
      EXPECT_EQ(got[i], want[i]) << i;
  }
}

// One input text with everything the parse must leave behind. In languages, an outer nullopt means
// that nothing was stored, an empty TextList means that an empty array was read, and a nullopt
// inside the list marks an element that was not a string. The lines are compared in order and in
// number, so an extra log line fails the case too.
struct ProjectCase {
  const char* name;
  std::string text;
  bool ok;
  std::optional<TextList> languages;
  std::vector<std::string> lines;
};

}  // namespace

// The language list is optional in this file: leaving it out passes and stores nothing, while
// giving it the wrong type fails. A text that is not valid JSON logs the syntax fault first and
// then still reports the missing project_info field, so that case expects three lines.
TEST_F(ConfigsParserTest, ProjectFileRules) {
  const std::string fail = "KProjectInfo parsing was finished with error(s)!";
  const std::string pass = "KProjectInfo was parsed successfully!";
  const ProjectCase cases[] = {
      {"no project_info", R"({"available_languages": ["EN"]})", false, std::nullopt,
       {"project_info field not found!", fail}},
      {"bad JSON", R"({"project_info": {"available_languages": ["EN"])", false, std::nullopt,
       {"qv_project.txt: invalid JSON at offset*", "project_info field not found!", fail}},
      {"not an object", R"(["project_info"])", false, std::nullopt, {"project_info field not found!", fail}},
      {"project_info not an object", R"({"project_info": "EN"})", false, std::nullopt,
       {"qv_project.txt parse:", "project_info field is not an object!", fail}},
      {"no languages is fine", R"({"project_info": {}})", true, std::nullopt, {"qv_project.txt parse:", pass}},
      {"languages not an array", R"({"project_info": {"available_languages": "EN"}})", false, std::nullopt,
       {"qv_project.txt parse:", "KProjectInfo.availableLanguages = Incorrect input type!", fail}},
      {"empty languages", R"({"project_info": {"available_languages": []}})", true, TextList{},
       {"qv_project.txt parse:", "KProjectInfo.availableLanguages = Empty field!", pass}},
      {"non-strings are absent", R"({"project_info": {"available_languages": ["EN", 5, "DE"]}})", true,
       TextList{"EN", std::nullopt, "DE"},
       {"qv_project.txt parse:", "KProjectInfo.availableLanguages[0] = EN",
        "KProjectInfo.availableLanguages[1] = (not a string)", "KProjectInfo.availableLanguages[2] = DE", pass}},
      {"other keys are not checked",
       R"({"project_info": {"available_languages": ["EN"], "banner_method": 7}, "app_id": "x"})", true,
       TextList{"EN"}, {"qv_project.txt parse:", "KProjectInfo.availableLanguages[0] = EN", pass}},
  };
  // The tables include progress lines such as "qv_project.txt parse:", which are written only
  // while this static switch is on. With it off, a successful parse logs nothing.
  cp::ParserTweeker::current.shallUseDebug = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture lives for one pass of the loop, so each case is compared with its own lines
    // only. The same goes for the store below: a fresh one keeps the languages of one case from
    // passing as the result of the next.
    enginetest::LogCapture lines;
    ProjectInfoInside store;
    EXPECT_EQ(WebParseJsonConfig::parseProjectInfo(c.text, store), c.ok);
    // The store's own flag has to agree with the return value, because code that is handed only
    // the store has no other sign of a failed parse.
    EXPECT_EQ(store._loaded, c.ok);
    EXPECT_EQ(store.availableLanguages, c.languages);
    std::vector<std::string> texts;
    for (const auto& l : lines.Lines()) texts.push_back(l.text);
    ExpectLines(texts, c.lines);
  }
}

namespace {
// Unlike the project cases, a failed parse can leave values here. With "language": "EN" the list
// stays nullopt, yet the type "release" is stored and ok is false, so the values must be checked
// apart from the result.
struct BuildCase {
  const char* name;
  std::string text;
  bool ok;
  std::optional<TextList> language;
  std::optional<std::string> type;
  std::vector<std::string> lines;
};
}  // namespace

// Both fields are required in this file, so a missing language is a fault here although the
// project file may omit its list. An empty language array still passes. A build_type that is a
// string but not a valid value, such as "Release", is stored as written and fails the parse.
TEST_F(ConfigsParserTest, BuildFileRules) {
  const std::string fail = "KBuildParams parsing was finished with error(s)!";
  const std::string pass = "KBuildParams was parsed successfully!";
  const std::string parse = "qv_builds.txt parse:";
  const BuildCase cases[] = {
      {"no build_params", R"({"language": ["EN"]})", false, std::nullopt, std::nullopt,
       {"build_params field not found!", fail}},
      {"bad JSON", "{\"build_params\": [{]}", false, std::nullopt, std::nullopt,
       {"qv_builds.txt: invalid JSON at offset*", "build_params field not found!", fail}},
      {"no build object", R"({"build_params": []})", false, std::nullopt, std::nullopt,
       {parse, "build_params field has no build object!", fail}},
      {"language a string: the parse goes on", R"({"build_params": [{"language": "EN", "build_type": "release"}]})",
       false, std::nullopt, "release",
       {parse, "KBuildParams.language = Incorrect input type!", "KBuildParams.build_type = release", fail}},
      {"language missing", R"({"build_params": [{"build_type": "test"}]})", false, std::nullopt, "test",
       {parse, "KBuildParams.language = Not found!", "KBuildParams.build_type = test", fail}},
      {"empty language", R"({"build_params": [{"language": [], "build_type": "screenshot"}]})", true, TextList{},
       "screenshot", {parse, "KBuildParams.language = Empty field!", "KBuildParams.build_type = screenshot", pass}},
      {"build_type missing", R"({"build_params": [{"language": ["EN"]}]})", false, TextList{"EN"}, std::nullopt,
       {parse, "KBuildParams.language[0] = EN", "KBuildParams.build_type = Not found!", fail}},
      {"build_type not a string", R"({"build_params": [{"language": ["EN"], "build_type": 1}]})", false,
       TextList{"EN"}, std::nullopt,
       {parse, "KBuildParams.language[0] = EN", "KBuildParams.build_type = Incorrect input type!", fail}},
      {"build_type empty", R"({"build_params": [{"language": ["EN"], "build_type": ""}]})", false, TextList{"EN"}, "",
       {parse, "KBuildParams.language[0] = EN", "KBuildParams.build_type = no valid value!", fail}},
      {"build_type is case-sensitive", R"({"build_params": [{"language": ["EN"], "build_type": "Release"}]})",
       false, TextList{"EN"}, "Release",
       {parse, "KBuildParams.language[0] = EN", "KBuildParams.build_type = no valid value!", fail}},
      {"only the first build object counts",
       R"({"build_params": [{"language": ["DA"], "build_type": "release"}, {"language": ["NB"], "build_type": "x"}]})",
       true, TextList{"DA"}, "release",
       {parse, "KBuildParams.language[0] = DA", "KBuildParams.build_type = release", pass}},
  };
  cp::ParserTweeker::current.shallUseDebug = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::LogCapture lines;
    BuildParamsInside store;
    EXPECT_EQ(WebParseJsonConfig::parseBuildParams(c.text, store), c.ok);
    EXPECT_EQ(store._loaded, c.ok);
    EXPECT_EQ(store.language, c.language);
    // Comparing the optional tells a type that was never stored (missing, or not a string) from
    // one stored as an empty string. Both fail the parse, but with different log lines.
    EXPECT_EQ(store.build_type, c.type);
    std::vector<std::string> texts;
    for (const auto& l : lines.Lines()) texts.push_back(l.text);
    ExpectLines(texts, c.lines);
  }
}

// The same parser runs with its progress lines off. A good file must leave the log empty, and a
// bad one must still say which field is wrong and that the parse failed.
TEST_F(ConfigsParserTest, WithTheDebugLogOffOnlyFaultsAreWrittenAsErrors) {
  BuildParamsInside good, bad;
  EXPECT_TRUE(WebParseJsonConfig::parseBuildParams(kBuildDeEnTest, good));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(WebParseJsonConfig::parseBuildParams(R"({"build_params": [{"language": "EN", "build_type": "test"}]})", bad));
  EXPECT_EQ(log.Of(engine::LogType::Error),
            (std::vector<std::string>{"KBuildParams.language = Incorrect input type!",
                                      "KBuildParams parsing was finished with error(s)!"}));
  // The check above looks at errors only. Counting the whole log as two shows that the valid field
  // of the bad file, build_type "test", and the "parse:" heading left no line of any other type.
  EXPECT_EQ(log.Lines().size(), 2u);
}

// The loading tasks ---------------------------------------------------------------------------

TEST_F(ConfigsParserTest, BothFilesFromAPlainFolderLoadDuringStartAndRaiseInitOnce) {
  // The three bytes are the UTF-8 byte order mark, put in front of the project text only. The
  // project's languages are checked further down, so the mark must be dropped before the JSON is
  // read.
  WriteFiles("\xEF\xBB\xBF" + kProjectEnRuDe, kBuildDeEnTest);  // a byte order mark is not content
  engine::Engine engine;
  std::vector<int> calls;
  // Callbacks are registered before any parser object exists, so they have to be kept in static
  // state until loading ends. Two of them show that all waiting callbacks run, in the order of
  // registration.
  WebParseJsonConfig::isParseEnd([&] { calls.push_back(1); });
  WebParseJsonConfig::isParseEnd([&] { calls.push_back(2); });
  EXPECT_FALSE(WebParseJsonConfig::GetBuildParams());

  engine.CreateObject("ConfigsParser")->AddComponent<WebParseJsonConfig>();
  // A single step is enough for a plain folder: both files are read and parsed while the component
  // starts, with no waiting over later frames as for a URL folder.
  engine.Step();
  EXPECT_TRUE(WebParseJsonConfig::isInit);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  WebParseJsonConfig::isParseEnd([&] { calls.push_back(3); });  // after loading: at once
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

  const auto build = WebParseJsonConfig::GetBuildParams();
  const auto project = WebParseJsonConfig::GetProjectInfo();
  // Both results are optional until their file has loaded; this stops the test before the
  // dereferences below could touch an empty one.
  ASSERT_TRUE(build && project);
  EXPECT_EQ(build->build_type, "test");
  EXPECT_EQ(build->language, (TextList{"DE", "EN"}));
  EXPECT_EQ(project->availableLanguages, (TextList{"EN", "RU", "DE"}));
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
  EXPECT_TRUE(engine.Find("ConfigsParser")->survivesSceneChange());

  // A second parser removes its object; the files are not read again.
  engine.CreateObject("Second")->AddComponent<WebParseJsonConfig>();
  engine.Step();
  EXPECT_EQ(engine.Find("Second"), nullptr);
  // The count stays at the three calls made earlier, so the second parser did not raise the
  // finished event again.
  EXPECT_EQ(calls.size(), 3u);
}

// One file is good and the other cannot be opened. The two load independently, so the project data
// is present afterwards, but the finished state needs both: isInit stays false, the callback never
// runs and the engine is asked to quit.
TEST_F(ConfigsParserTest, MissingFilesAreFatalWithTheirReason) {
  WriteFiles(kProjectEnRuDe, "");
  engine::Engine engine;
  bool called = false;
  WebParseJsonConfig::isParseEnd([&] { called = true; });
  engine.CreateObject("ConfigsParser")->AddComponent<WebParseJsonConfig>();
  engine.Step();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_FALSE(WebParseJsonConfig::isInit);
  EXPECT_FALSE(called);
  EXPECT_TRUE(WebParseJsonConfig::GetProjectInfo());  // the good file still loaded
  EXPECT_FALSE(WebParseJsonConfig::GetBuildParams());
  const auto errors = log.Of(engine::LogType::Error);
  // Exactly one error means that the unreadable file was never handed to the parser, which would
  // have added its own "finished with error(s)!" line.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Problem reading file! Message: cannot open " + (data / "qv_builds.txt").string() +
                           ": No such file or directory");
}

TEST_F(ConfigsParserTest, AUrlFolderGoesThroughWebRequestsPolledByTheFrameLoop) {
  WriteFiles(kProjectEnRuDe, kBuildDeEnTest);
  WebParseJsonConfig::dataFolder = "file://" + data.Path().string();
  engine::Engine engine;
  engine.CreateObject("ConfigsParser")->AddComponent<WebParseJsonConfig>();
  engine.Step();
  // Requests finish in the background and are noticed only when a frame runs, so the loop
  // alternates a short sleep with a step. It ends as soon as loading is done; 2000 rounds of at
  // least 1 ms give a stuck request about two seconds before the checks below fail.
  for (int frame = 0; frame < 2000 && !WebParseJsonConfig::isInit; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step();
  }
  EXPECT_TRUE(WebParseJsonConfig::isInit);
  ASSERT_TRUE(WebParseJsonConfig::GetBuildParams());
  EXPECT_EQ(WebParseJsonConfig::GetBuildParams()->build_type, "test");
}

// The 404 reply carries a body that is valid JSON and contains both top-level keys. Were it
// parsed, the log would complain about a missing language instead of the HTTP status, so the
// expected message proves that the status is checked first.
TEST_F(ConfigsParserTest, AFailedWebRequestIsAReadFailureNotAParse) {
  enginetest::LocalHttpServer server([](const std::string& path) -> std::optional<std::string> {
    if (path == "/qv_project.txt") return enginetest::LocalHttpServer::Response(200, kProjectEnRuDe);
    return enginetest::LocalHttpServer::Response(404, R"({"project_info": {}, "build_params": [{}]})");
  });
  ASSERT_TRUE(server.running());
  WebParseJsonConfig::dataFolder = server.Url("/");
  engine::Engine engine;
  engine.CreateObject("ConfigsParser")->AddComponent<WebParseJsonConfig>();
  // The loop waits for the first error, since isInit stays false in this test and would use up all
  // 2000 rounds. The quit request must therefore be made by the same step that logs the error.
  for (int frame = 0; frame < 2000 && log.Of(engine::LogType::Error).empty(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step();
  }
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(log.Of(engine::LogType::Error),
            std::vector<std::string>{"Problem reading file! Message: HTTP status 404 (" + server.Url("/qv_builds.txt") + ")"});
  EXPECT_FALSE(WebParseJsonConfig::isInit);
}

// The files the game ships ----------------------------------------------------------------------

namespace {
// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string rather
// than an error here, and the caller's parse then fails.
std::string ShippedFile(const char* name) {
  std::ifstream in(std::string(ISOPAINT_SOURCE_ASSETS) + "/data/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
// A missing member reads as null, so a test fails instead of asserting inside the reader.
const rapidjson::Value& At(const rapidjson::Value& object, const char* key) {
  // Static, because the function returns a reference that has to outlive the call. A
  // default-constructed rapidjson value is null.
  static const rapidjson::Value null;
  // This check is what allows nested calls: if "banner_position" is missing, the inner At gives
  // null and the outer At gives null again, where FindMember on a non-object would assert.
  if (!object.IsObject()) return null;
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? null : it->value;
}
}  // namespace

TEST_F(ConfigsParserTest, TheShippedFilesParseCleanly) {
  ProjectInfoInside project;
  BuildParamsInside build;
  EXPECT_TRUE(WebParseJsonConfig::parseProjectInfo(ShippedFile("qv_project.txt"), project));
  EXPECT_TRUE(WebParseJsonConfig::parseBuildParams(ShippedFile("qv_builds.txt"), build));
  EXPECT_TRUE(log.Lines().empty());
  // SupportedLanguages keeps the project's order, so this list must follow qv_project.txt.
  // Equality also shows that the build file names all 14; a language missing there would drop out
  // of the result.
  const std::vector<std::string> all{"EN", "DE", "IT", "ES", "PT", "PL", "FR", "ZH", "JA", "RU", "KO", "TR", "DA", "NB"};
  ASSERT_TRUE(project.availableLanguages && build.language);
  EXPECT_EQ(cp::StartParser::SupportedLanguages(*project.availableLanguages, *build.language), all);
  EXPECT_EQ(build.build_type, "release");
}

// The full parser of these files is built elsewhere; until then this guards their format: every
// key present with a valid value, advertising and debug switches off, no identifiers set.
TEST(ShippedConfigFiles, HoldEveryKeyOfTheirFormatWithValidValues) {
  rapidjson::Document project, build;
  // Parse copies the strings it reads into the document, so the temporary text may go away at the
  // end of the statement. The in-place variant would leave the document pointing into freed
  // memory.
  project.Parse(ShippedFile("qv_project.txt").c_str());
  build.Parse(ShippedFile("qv_builds.txt").c_str());
  ASSERT_FALSE(project.HasParseError());
  ASSERT_FALSE(build.HasParseError());
  // True only for a string equal to one of the listed values, compared by content and case. A
  // missing key arrives as null from At and so gives false.
  auto in = [](const rapidjson::Value& v, std::initializer_list<const char*> list) {
    if (!v.IsString()) return false;
    for (const char* s : list)
      if (v.GetString() == std::string(s)) return true;
    return false;
  };

  const auto& info = At(project, "project_info");
  ASSERT_TRUE(info.IsObject());
  EXPECT_TRUE(At(info, "available_languages").IsArray() && At(info, "available_languages").Size() == 14);
  ASSERT_TRUE(At(info, "quality_settings").IsArray());
  // At makes an entry that lacks one of the three numbers fail the check instead of asserting. An
  // empty list passes.
  for (const auto& q : At(info, "quality_settings").GetArray())
    EXPECT_TRUE(At(q, "ram").IsInt() && At(q, "quality_level").IsInt() && At(q, "master_texture_limit").IsInt());
  EXPECT_TRUE(in(At(info, "banner_method"), {"none", "file", "check", "mapp", "xml", "del", "script"}));
  EXPECT_TRUE(in(At(At(info, "banner_position"), "x"), {"left", "center", "right"}));
  EXPECT_TRUE(in(At(At(info, "banner_position"), "y"), {"top", "center", "bottom"}));
  EXPECT_TRUE(in(At(info, "orientation"), {"ll", "lr", "p", "pud", "ar"}));
  EXPECT_TRUE(At(info, "resolutions").IsArray());
  // The six keys checked above are the whole object, so a key added to the file fails here until
  // the test covers it.
  EXPECT_EQ(info.MemberCount(), 6u);

  EXPECT_TRUE(At(project, "disable_auto_interstitial").IsTrue());
  EXPECT_TRUE(At(project, "advertising_at_the_start").IsFalse());
  // IsInt comes first because GetInt asserts on other types; an identifier written as a string,
  // even "0", fails.
  for (const char* id : {"app_id", "balancer_app_id", "offers_app_id"}) EXPECT_TRUE(At(project, id).IsInt() && At(project, id).GetInt() == 0) << id;
  EXPECT_TRUE(At(project, "start_screen_opacity").IsNumber());
  // Any string here turns the on-screen log console on; null keeps the key and leaves it off.
  EXPECT_TRUE(At(project, "enable_qvlogger_console").IsNull());
  EXPECT_TRUE(At(project, "custom_code_debug").IsFalse());
  EXPECT_TRUE(At(project, "debug_mode_for_plugins").IsArray() && At(project, "debug_mode_for_plugins").Empty());
  EXPECT_TRUE(At(project, "interstitial_delay").IsInt());
  EXPECT_TRUE(At(project, "auto_interstitial_scenes").IsArray() && At(project, "auto_interstitial_scenes").Empty());
  EXPECT_TRUE(At(project, "event-console").IsFalse());
  // The count also completes the null check on enable_qvlogger_console: At returns null for an
  // absent key as well, so only the total of 13 shows that the key is really there.
  EXPECT_EQ(project.MemberCount(), 13u);

  // The parser reads only the first build object, so the shipped file may hold just one. Stopping
  // here also guards the [0] below.
  ASSERT_TRUE(At(build, "build_params").IsArray() && At(build, "build_params").Size() == 1);
  const auto& b = At(build, "build_params")[0];
  for (const char* key : {"bundle", "innerID", "platform"})
    EXPECT_TRUE(At(b, key).IsString() && At(b, key).GetStringLength() > 0) << key;
  EXPECT_TRUE(At(b, "language").IsArray() && At(b, "language").Size() == 14);
  EXPECT_TRUE(At(b, "has_banner").IsFalse());
  // Narrower than the parser, which also accepts "test" and "screenshot": the shipped file must be
  // a release build.
  EXPECT_TRUE(in(At(b, "build_type"), {"release"}));
  EXPECT_EQ(b.MemberCount(), 6u);
}
