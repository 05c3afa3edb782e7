// StartParser: the language list it hands over, its results, and how it ends the start scene.
#include <gtest/gtest.h>

#include "config/ConfigsParserFixture.h"
#include "engine/core/Engine.h"
#include "engine/FixedLanguageBackend.h"
#include "localization/Words.h"
#include "localization/WordsSelectLanguage.h"

using namespace configtest;
using cp::StartParser;
using cp::TextList;

TEST(StartParserLanguages, AreTheProjectsLanguagesTheBuildAlsoListsInProjectOrder) {
  struct Case { TextList project, build; std::vector<std::string> want; };
  const Case cases[] = {
      {{"EN", "RU", "DE"}, {"DE", "EN"}, {"EN", "DE"}},
      {{"EN", "DE", "EN", "DE"}, {"DE", "EN", "EN"}, {"EN", "DE"}},          // no repeats
      {{"EN", std::nullopt, "FR"}, {std::nullopt, "FR"}, {"FR"}},            // absent entries name nothing
      {{"en", "DE"}, {"EN", "DE"}, {"DE"}},                                  // exact comparison
      {{}, {"EN"}, {}},
      {{"EN"}, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(StartParser::SupportedLanguages(c.project, c.build), c.want);
}

namespace {

using localization::Words;

// A start scene (index 0) with the language chooser, the start parser and its tweeker, and a next
// scene (index 1), on a device whose system language is `device`.
struct StartScene {
  engine::Engine engine;
  engine::Input* input = nullptr;

  StartScene(bool loadNext, bool destroy, float timeToDestroy = 1.f, const std::string& device = "en") {
    input = engine.AddSystem(std::make_unique<engine::Input>(std::make_unique<enginetest::FixedLanguageBackend>(device), &engine));
    engine.SetBuildList({{"Start", "", [=](engine::Engine& e) {
                            e.CreateObject("Languages")->AddComponent<localization::WordsSelectLanguage>();
                            auto* o = e.CreateObject("Start");
                            auto* t = o->AddComponent<cp::ParserTweeker>();
                            t->shallUseDebug = true;
                            t->shallDestroy = destroy;
                            t->timeToDestroy = timeToDestroy;
                            o->AddComponent<StartParser>()->automaticlyLoadNextScene = loadNext;
                          }},
                         {"Next", "", [](engine::Engine& e) { e.CreateObject("NextRoot"); }}});
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }
  StartParser* parser() const {
    auto* o = engine.Find("Start");
    return o ? o->GetComponent<StartParser>() : nullptr;
  }
};

}  // namespace

TEST_F(ConfigsParserTest, ChoosesTheLanguageFromTheDeviceAndTheLanguagesBothFilesList) {
  struct Case { std::string device, override, want; };
  const Case cases[] = {
      {"de", "", "DE"},
      {"ru", "", "EN"},    // the project offers RU, the build does not
      {"fr", "", "EN"},    // listed by neither
      {"fr", "de", "DE"},  // --language stands in for the device language
      {"de", "ru", "EN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device + " / " + c.override);
    Reset();
    WriteFiles(kProjectEnRuDe, kBuildDeEnTest);
    Words::SetLocalization("KO");  // so that "EN" is visibly chosen, not left over
    StartScene s(false, false, 1.f, c.device);
    s.input->SetLanguageOverride(c.override);
    ASSERT_TRUE(s.engine.LoadSceneNow(0));
    s.Frames(2);
    EXPECT_EQ(Words::GetLocalization(), c.want);
  }
}

TEST_F(ConfigsParserTest, SetsTheResultsAndEndsTheStartStep) {
  WriteFiles(kProjectEnRuDe, kBuildDeEnTest);
  StartScene s(false, false);
  EXPECT_TRUE(StartParser::isTest && StartParser::banner && StartParser::screenshot);  // until parsing ends
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(2);
  ASSERT_NE(s.parser(), nullptr);
  EXPECT_TRUE(s.parser()->parsingIsFinished);
  EXPECT_TRUE(StartParser::isTest);
  EXPECT_FALSE(StartParser::banner);
  EXPECT_FALSE(StartParser::screenshot);
  // No parser was placed: the start parser made one, which survives scene changes.
  ASSERT_NE(s.engine.Find("ConfigsParser"), nullptr);
  EXPECT_TRUE(s.engine.Find("ConfigsParser")->survivesSceneChange());
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OnParsingFinished"), lines.end());
  EXPECT_EQ(lines.back(), "EndStartScene");

  s.Frames(600);  // neither switch is on: the start scene stays as it is
  EXPECT_EQ(s.engine.activeScene().name, "Start");
  EXPECT_NE(s.parser(), nullptr);
}

TEST_F(ConfigsParserTest, AProjectWithoutLanguagesHandsOverAnEmptyListWhichChangesNothing) {
  WriteFiles(R"({"project_info": {}})", R"({"build_params": [{"language": ["EN"], "build_type": "screenshot"}]})");
  Words::SetLocalization("KO");
  StartScene s(false, false, 1.f, "en");
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(2);
  ASSERT_TRUE(s.parser() && s.parser()->parsingIsFinished);
  EXPECT_EQ(Words::GetLocalization(), "KO");
  EXPECT_TRUE(StartParser::screenshot);
  EXPECT_FALSE(StartParser::isTest);
}

TEST_F(ConfigsParserTest, AFaultyFileQuitsAndTheStartParserNeverProceeds) {
  WriteFiles(kProjectEnRuDe, R"({"build_params": [{"language": "EN", "build_type": "release"}]})");
  StartScene s(true, true);
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(30);
  EXPECT_TRUE(s.engine.quitRequested());
  ASSERT_NE(s.parser(), nullptr);
  EXPECT_FALSE(s.parser()->parsingIsFinished);
  EXPECT_EQ(s.engine.activeScene().name, "Start");
}

TEST_F(ConfigsParserTest, LoadsTheNextSceneAfterATenthOfASecond) {
  WriteFiles(kProjectEnRuDe, kBuildDeEnTest);
  StartScene s(true, false);
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(5);  // 5 of the fixed 1/60 s steps: still waiting
  EXPECT_EQ(s.engine.activeScene().name, "Start");
  s.Frames(5);
  EXPECT_EQ(s.engine.activeScene().name, "Next");
  EXPECT_NE(s.engine.Find("NextRoot"), nullptr);
}

TEST_F(ConfigsParserTest, WithoutLoadingItRemovesItsObjectAfterTimeToDestroy) {
  WriteFiles(kProjectEnRuDe, kBuildDeEnTest);
  StartScene s(false, true, 0.5f);
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(25);
  EXPECT_NE(s.engine.Find("Start"), nullptr);
  s.Frames(10);
  EXPECT_EQ(s.engine.Find("Start"), nullptr);
  EXPECT_EQ(s.engine.activeScene().name, "Start");  // no scene was loaded
}
