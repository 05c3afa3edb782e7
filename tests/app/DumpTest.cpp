/*
 * Checks the JSON dump of the engine's state and the dotted paths and value comparison used to
 * query it. The path tests work on a small fixed document, while the dump tests step a real
 * engine, build a document from it and look values up through the same path functions. Extra
 * members come from named providers, which are called when a dump is built. The recent log is
 * shared by the whole process, so the tests look only at lines they have just written.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

// A parse error is recorded as a failure with the text, but the document is still returned and the
// calling test goes on.
rapidjson::Document Parse(const char* json) {
  rapidjson::Document doc;
  doc.Parse(json);
  EXPECT_FALSE(doc.HasParseError()) << json;
  return doc;
}

// Holds the pairs that are easy to confuse: the text "1" beside real numbers, a member named "0"
// beside array indices, and an empty string and a null beside members that do not exist.
const char* kState = R"({"scene": {"name": "Main", "index": 2}, "frame": 3, "time": 0.05,
  "flag": true, "none": null, "log": ["first", "second"], "grid": [[1, 2], [3, 4]],
  "text": "1", "0": "zero", "empty": ""})";

TEST(DumpPath, FindsMembersAndIndicesOrNothing) {
  const auto doc = Parse(kState);
  struct Case { const char* path; const char* text; };  // text nullptr: missing
  // A segment is an index only inside an array: `grid.1.0` takes [3, 4] and then 3, while `0` at
  // the top is a member name. Signs, letters, indices past the end, empty segments and steps into
  // a plain value find nothing, and letter case counts.
  const Case cases[] = {
      {"scene.name", "Main"}, {"scene.index", "2"}, {"log.0", "first"}, {"log.1", "second"},
      {"grid.1.0", "3"}, {"0", "zero"}, {"scene", R"({"name":"Main","index":2})"}, {"empty", ""},
      {"log.2", nullptr}, {"log.-1", nullptr}, {"log.x", nullptr}, {"log.+1", nullptr},
      {"scene.name.more", nullptr}, {"frame.0", nullptr}, {"scene..name", nullptr}, {"", nullptr},
      {"scene.", nullptr}, {"Scene.name", nullptr}, {"nope", nullptr}};
  for (const auto& c : cases) {
    const rapidjson::Value* v = app::FindJsonPath(doc, c.path);
    // A missing value is shown as "<missing>" so that it cannot be mistaken for the member
    // `empty`, whose text is really empty.
    EXPECT_EQ(v ? app::JsonText(*v) : "<missing>", c.text ? c.text : "<missing>") << c.path;
  }
}

TEST(DumpPath, ValuesMatchAsExpectReadsThem) {
  const auto doc = Parse(kState);
  struct Case { const char* path; const char* expected; bool matches; };
  // Numbers compare by value, so 3 matches 3.0 and 3e0, yet a difference of 0.0000001 is already
  // too much. Arrays compare as compact JSON text, so a space after the comma breaks the match.
  const Case cases[] = {
      {"frame", "3", true}, {"frame", "3.0", true}, {"frame", "3e0", true}, {"frame", "4", false},
      {"frame", "three", false}, {"time", "0.05", true}, {"time", "0.0500001", false},
      {"scene.name", "Main", true}, {"scene.name", "main", false}, {"scene.name", "Main ", false},
      {"text", "1", true}, {"text", "1.0", false},  // a string compares as text, not as a number
      {"flag", "true", true}, {"flag", "1", false}, {"none", "null", true}, {"none", "", false},
      {"empty", "", true}, {"grid.0", "[1,2]", true}, {"grid.0", "[1, 2]", false}};
  for (const auto& c : cases) {
    const rapidjson::Value* v = app::FindJsonPath(doc, c.path);
    ASSERT_NE(v, nullptr) << c.path;
    EXPECT_EQ(app::JsonMatches(*v, c.expected), c.matches) << c.path << " vs " << c.expected;
  }
}

TEST(DumpPath, SumOfFixedStepsMatchesItsDecimal) {
  // A sum of binary fractions can miss its decimal in the last bits, so the comparison needs a
  // small tolerance.
  rapidjson::Value v(1.0 / 60 + 1.0 / 60 + 1.0 / 60);
  EXPECT_TRUE(app::JsonMatches(v, "0.05"));
  // Large counts must not blur into each other through a relative tolerance.
  rapidjson::Value count(int64_t{1000000000001});
  // The two counts differ by 1 in about 10^12. A relative tolerance of one in 10^9 would accept a
  // difference of 1000 here and take them for equal.
  EXPECT_FALSE(app::JsonMatches(count, "1000000000002"));
  EXPECT_TRUE(app::JsonMatches(count, "1000000000001.0"));
}

TEST(Dump, HoldsSceneTimeEveryPrefAndRecentLog) {
  engine::Engine e;
  e.SetBuildList({{"Boot", "", [](engine::Engine& en) { en.CreateObject("A"); }}});
  ASSERT_TRUE(e.LoadSceneNow(0));
  e.prefs().SetInt("firstStart", 1);
  e.prefs().SetFloat("volume", 0.1f);
  // Slows game time but not real time. Two steps of 1/60 s give a realtime of 0.0333 and, at half
  // speed, a time of 0.0167, as checked below.
  e.time().timeScale = 0.5f;
  e.Step();
  e.Step();
  // Logged directly before the dump is built, so that it is the last line in it.
  engine::LogInfo("dump test marker line");

  app::DumpProviders none;
  const auto doc = app::BuildDump(e, none);
  auto text = [&](const char* path) {
    const rapidjson::Value* v = app::FindJsonPath(doc, path);
    return v ? app::JsonText(*v) : "<missing>";
  };
  EXPECT_EQ(text("scene.name"), "Boot");
  EXPECT_EQ(text("scene.index"), "0");
  EXPECT_EQ(text("frame"), "2");
  EXPECT_EQ(text("timeScale"), "0.5");
  EXPECT_TRUE(app::JsonMatches(*app::FindJsonPath(doc, "time"), "0.0166666666667"));
  EXPECT_TRUE(app::JsonMatches(*app::FindJsonPath(doc, "realtime"), "0.0333333333333"));
  EXPECT_EQ(text("prefs.firstStart"), "1");
  EXPECT_EQ(text("prefs.volume"), "0.1");  // the float's own decimal, not 0.10000000149
  const auto& log = doc["log"];
  ASSERT_TRUE(log.IsArray());
  EXPECT_LE(log.Size(), app::kDumpLogLines);
  // Must hold before the next line, where Size() - 1 on an empty array would wrap around, the size
  // being unsigned.
  ASSERT_GT(log.Size(), 0u);
  EXPECT_EQ(app::JsonText(log[log.Size() - 1]), "dump test marker line");
}

TEST(Dump, LogKeepsOnlyTheLastFiftyLines) {
  for (int i = 0; i < 60; ++i) engine::LogInfo("line " + std::to_string(i));
  engine::Engine e;
  const auto doc = app::BuildDump(e, app::DumpProviders());
  ASSERT_EQ(doc["log"].Size(), 50u);
  EXPECT_STREQ(doc["log"][0].GetString(), "line 10");
  EXPECT_STREQ(doc["log"][49].GetString(), "line 59");
}

TEST(DumpProviders, AddMembersInOrderReplaceByNameAndKeepBuiltInsSafe) {
  app::DumpProviders providers;
  EXPECT_TRUE(providers.Add("win", [](engine::Engine&, rapidjson::Value& out, auto& a) {
    out.AddMember("won", false, a);
  }));
  // A provider starts with an object, as "win" adds its member straight away; SetArray turns that
  // value into an array.
  EXPECT_TRUE(providers.Add("panels", [](engine::Engine&, rapidjson::Value& out, auto& a) {
    out.SetArray();
    out.PushBack("main", a);
  }));
  // Adding a name again succeeds and replaces the earlier provider, which keeps its place: "win"
  // still comes before "panels" in the order checked below.
  EXPECT_TRUE(providers.Add("win", [](engine::Engine&, rapidjson::Value& out, auto& a) {
    out.AddMember("won", true, a);
  }));
  // Names of built-in members are refused, so a provider cannot hide the real scene or prefs.
  EXPECT_FALSE(providers.Add("scene", [](engine::Engine&, rapidjson::Value&, auto&) {}));
  EXPECT_FALSE(providers.Add("prefs", [](engine::Engine&, rapidjson::Value&, auto&) {}));
  // Adding it succeeds, as the function is not run yet. It throws while the dump is built, which
  // leaves null for this member and the others intact.
  EXPECT_TRUE(providers.Add("broken", [](engine::Engine&, rapidjson::Value&, auto&) { throw std::runtime_error("boom"); }));

  engine::Engine e;
  const auto doc = app::BuildDump(e, providers);
  EXPECT_EQ(app::JsonText(*app::FindJsonPath(doc, "win")), R"({"won":true})");
  EXPECT_EQ(app::JsonText(*app::FindJsonPath(doc, "panels.0")), "main");
  EXPECT_TRUE(doc["broken"].IsNull());
  EXPECT_TRUE(doc["scene"].IsObject());
  std::vector<std::string> order;
  for (const auto& m : doc.GetObject()) order.emplace_back(m.name.GetString());
  // Only the end of the list is compared, as the built-in members come first.
  EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()), (std::vector<std::string>{"win", "panels", "broken"}));

  // The document is a snapshot, so a new dump is built to see the removal. The member is then
  // absent, not null as for a provider that throws.
  providers.Remove("panels");
  EXPECT_EQ(app::FindJsonPath(app::BuildDump(e, providers), "panels"), nullptr);
}

}  // namespace
