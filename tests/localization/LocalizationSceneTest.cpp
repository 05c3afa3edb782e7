// The components as a scene file carries them.
#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/Text.h"
#include "localization/LabelWordSelector.h"
#include "localization/LocalizationTypes.h"
#include "localization/Words.h"
#include "localization/WordsSelectLanguage.h"

namespace {

using localization::Words;

class LocalizationScene : public localizationtest::LocalizationTest {
 protected:
  // The loader finds components by their "type" names, so both sets must be registered before a
  // scene is loaded. This runs before each test of the process, so registering has to bear
  // repetition.
  void SetUp() override {
    LocalizationTest::SetUp();
    engine::ui::RegisterUiTypes();
    localization::RegisterLocalizationTypes();
  }
};

TEST_F(LocalizationScene, LabelsFromASceneFileShowAndSwitchTheirWords) {
  WriteTable("EN", "'next_level' = 'Next level'\n'level_n' = 'Level {0}'\n");
  WriteTable("FR", "'next_level' = 'Niveau suivant'\n'level_n' = 'Niveau {0}'\n");
  // The scene has no Input, so the chooser finds no device language and the labels start in EN.
  // "Title" has no designed text at all: what it shows comes from the pattern and "arg", "Level
  // {0}" with "3" giving "Level 3".
  const char* scene = R"({"objects": [
    {"name": "Start", "components": [{"type": "WordsSelectLanguage"}]},
    {"name": "Next", "rect": {"size": [400, 100]}, "components": [
      {"type": "Text", "text": "designed"}, {"type": "LabelWordSelector", "key": "next_level"},
      {"type": "FontSelector", "useInLatinAndCyrillic": true}]},
    {"name": "Title", "rect": {"size": [400, 100]}, "components": [
      {"type": "Text"}, {"type": "LabelWordSelector", "key": "level_n", "arg": "3"}]},
    {"name": "French", "components": [{"type": "Button",
      "onClick": [{"target": "Start", "component": "WordsSelectLanguage", "call": "SetLanguage", "arg": "FR"}]}]}]})";
  // An ASSERT, because the lookups below dereference what Find returns.
  ASSERT_TRUE(engine::LoadSceneText(engine, "localization.json", scene));
  engine.Step();
  auto* next = engine.Find("Next")->GetComponent<engine::ui::Text>();
  auto* title = engine.Find("Title")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(next->text, "Next level");
  EXPECT_EQ(title->text, "Level 3");

  auto* start = engine.Find("Start")->GetComponent<localization::WordsSelectLanguage>();
  // Calls the operation by name with a string, as the button's onClick entry describes it; the
  // button itself is not pressed. The labels must change without another Step.
  ASSERT_TRUE(engine::Registry::Instance().CallOperation(*start, "SetLanguage", "FR"));
  EXPECT_EQ(next->text, "Niveau suivant");
  EXPECT_EQ(title->text, "Niveau 3");
}

TEST_F(LocalizationScene, UnknownFieldsAreRefusedLikeAnyComponent) {
  // A misspelt "key" has to fail the load; if it were ignored, the label would just keep its
  // designed text and nobody would notice.
  EXPECT_FALSE(engine::LoadSceneText(engine, "bad.json",
                                     R"({"objects": [{"name": "L", "components": [{"type": "LabelWordSelector", "kee": "x"}]}]})"));
}

}  // namespace
