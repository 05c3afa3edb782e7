// StartParser: the language list it hands over, its results, and how it ends the start scene.
#include <gtest/gtest.h>

#include "config/ConfigsParserFixture.h"
#include "engine/Engine.h"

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

// A start scene (index 0) with the start parser and its tweeker, and a next scene (index 1).
struct StartScene {
  engine::Engine engine;
  std::vector<std::vector<std::string>> handed;

  StartScene(bool loadNext, bool destroy, float timeToDestroy = 1.f) {
    StartParser::SetLanguageHandler([this](const std::vector<std::string>& l) { handed.push_back(l); });
    engine.SetBuildList({{"Start", "", [=](engine::Engine& e) {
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

TEST_F(ConfigsParserTest, HandsTheSharedLanguagesOverAndSetsTheResults) {
  WriteFiles(kProjectEnRuDe, kBuildDeEnTest);
  StartScene s(false, false);
  EXPECT_TRUE(StartParser::isTest && StartParser::banner && StartParser::screenshot);  // until parsing ends
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(2);
  ASSERT_NE(s.parser(), nullptr);
  EXPECT_TRUE(s.parser()->parsingIsFinished);
  EXPECT_EQ(s.handed, (std::vector<std::vector<std::string>>{{"EN", "DE"}}));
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

TEST_F(ConfigsParserTest, AProjectWithoutLanguagesHandsOverAnEmptyList) {
  WriteFiles(R"({"project_info": {}})", R"({"build_params": [{"language": ["EN"], "build_type": "screenshot"}]})");
  StartScene s(false, false);
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(2);
  EXPECT_EQ(s.handed, (std::vector<std::vector<std::string>>{{}}));
  EXPECT_TRUE(StartParser::screenshot);
  EXPECT_FALSE(StartParser::isTest);
}

TEST_F(ConfigsParserTest, AFaultyFileQuitsAndTheStartParserNeverProceeds) {
  WriteFiles(kProjectEnRuDe, R"({"build_params": [{"language": "EN", "build_type": "release"}]})");
  StartScene s(true, true);
  ASSERT_TRUE(s.engine.LoadSceneNow(0));
  s.Frames(30);
  EXPECT_TRUE(s.engine.quitRequested());
  EXPECT_TRUE(s.handed.empty());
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
