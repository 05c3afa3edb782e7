/*
 * Runs labels against small word tables that the test writes to the fixture's scratch folder.
 * AddLabel makes an object with a Text and a LabelWordSelector, and the first engine.Step does the
 * first lookup. After that a change of language, key or argument reaches the text at once, through
 * Words::onLanguageChanged or the selector's setters. Where the current language lacks the key,
 * the text shown last stays, be it the designed one.
 */
#include "localization/LabelWordSelector.h"

#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "engine/ui/Text.h"
#include "localization/Words.h"

namespace {

using localization::LabelWordSelector;
using localization::Words;

class LabelTest : public localizationtest::LocalizationTest {
 protected:
  // The base SetUp comes first because it points Words at the scratch folder. The gap in RU is
  // deliberate: several tests switch to it to see an untranslated key.
  void SetUp() override {
    LocalizationTest::SetUp();
    WriteTable("EN", "'play' = 'Play'\n'level_n' = 'Level {0}'\n");
    WriteTable("DE", "'play' = 'Spielen'\n'level_n' = 'Stufe {0}'\n");
    WriteTable("RU", "'level_n' = 'Уровень {0}'\n");  // no "play"
  }

  // The key is set after AddComponent, which is early enough because the lookup waits for the
  // first frame. The engine owns the label and the selector handed out.
  engine::ui::Text* AddLabel(const std::string& key, const std::string& designed, LabelWordSelector** selector = nullptr) {
    auto* o = engine.CreateObject("Label_" + key);
    o->AddRect();
    auto* text = o->AddComponent<engine::ui::Text>();
    text->text = designed;
    auto* s = o->AddComponent<LabelWordSelector>();
    s->key = key;
    if (selector) *selector = s;
    return text;
  }
};

TEST_F(LabelTest, ShowsTheWordFromItsFirstFrameAndSwitchesAtOnceOnALanguageChange) {
  LabelWordSelector* selector = nullptr;
  auto* text = AddLabel("play", "designed", &selector);
  EXPECT_FALSE(selector->isReady);
  engine.Step();
  EXPECT_EQ(text->text, "Play");
  EXPECT_EQ(selector->result, "Play");
  EXPECT_TRUE(selector->isReady);

  Words::SetLocalization("DE");
  EXPECT_EQ(text->text, "Spielen");  // no frame needed

  // RU has no "play": the label keeps what it shows, on the change and on later frames.
  Words::SetLocalization("RU");
  // The failed lookup shows in `result` only; the label never displays "ERROR!".
  EXPECT_EQ(selector->result, "ERROR!");
  engine.Step();
  EXPECT_EQ(text->text, "Spielen");

  Words::SetLocalization("EN");
  EXPECT_EQ(text->text, "Play");
}

TEST_F(LabelTest, AKeyWithoutTranslationKeepsTheDesignedText) {
  auto* text = AddLabel("missing", "designed");
  engine.Step();
  Words::SetLocalization("DE");
  engine.Step();
  EXPECT_EQ(text->text, "designed");
}

TEST_F(LabelTest, PatternArgumentIsFilledAndFollowsLanguageAndArgumentChanges) {
  LabelWordSelector* selector = nullptr;
  auto* text = AddLabel("level_n", "", &selector);
  // Set directly before the first frame, which picks it up; later changes go through SetArg, which
  // refreshes the text itself.
  selector->arg = "7";
  engine.Step();
  EXPECT_EQ(text->text, "Level 7");
  Words::SetLocalization("RU");
  EXPECT_EQ(text->text, "Уровень 7");
  selector->SetArg("8");
  EXPECT_EQ(text->text, "Уровень 8");
  // The selector keeps the new key although RU lacks it, so the switch to DE below finds
  // "Spielen".
  selector->SetKey("play");  // untranslated in RU: keeps the last text
  EXPECT_EQ(text->text, "Уровень 8");
  Words::SetLocalization("DE");
  EXPECT_EQ(text->text, "Spielen");
}

TEST_F(LabelTest, DestroyedLabelsStopListening) {
  AddLabel("play", "a");
  auto* survivor = AddLabel("level_n", "b");
  engine.Step();
  // Compared as a difference, so listeners other than the labels do not matter.
  const auto listeners = Words::onLanguageChanged.ListenerCount();
  engine.Destroy(engine.Find("Label_play"));
  engine.Step();
  EXPECT_EQ(Words::onLanguageChanged.ListenerCount(), listeners - 1);
  Words::SetLocalization("DE");  // must not reach the destroyed label
  EXPECT_EQ(survivor->text, "Stufe {0}");  // no arg: the pattern shows as it is
}

TEST_F(LabelTest, WithoutATextLabelItStillLooksUp) {
  auto* o = engine.CreateObject("Bare");
  auto* s = o->AddComponent<LabelWordSelector>();
  s->key = "play";
  engine.Step();
  EXPECT_EQ(s->result, "Play");
  EXPECT_TRUE(s->isReady);
}

}  // namespace
