/*
 * Checks which font a label gets in each language, on two levels. The rule cases call
 * FontChoice::For alone with made-up font names, so they need neither an engine nor installed
 * fonts. The label tests add a real FontService to the fixture's engine, build a Text with a
 * FontSelector, run one frame and then switch with Words::SetLocalization, expecting the font to
 * follow without another frame. They need two installed fonts: the first name is the design font,
 * the second the CJK face used as the fallback.
 */
#include "localization/FontSelector.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "LocalizationFixture.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Text.h"
#include "localization/Words.h"

namespace {

using localization::FontChoice;
using localization::FontSelector;
using localization::Words;

// `flags` carries only the switches, as the test fills in both font names itself; `design` tells
// whether the design font is expected rather than the fallback.
struct RuleCase {
  const char* name;
  FontChoice flags;
  const char* code;
  bool design;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class FontRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FontRule, PicksTheDesignOrTheFallbackFont) {
  FontChoice choice = GetParam().flags;
  choice.defaultFont = "design";
  choice.arialFont = "fallback";
  EXPECT_EQ(choice.For(GetParam().code), GetParam().design ? "design" : "fallback");
}

// Sets all four switches, so the result does not depend on FontChoice's defaults; the Defaults
// cases use FontChoice{} to test those.
FontChoice Flags(bool english, bool russian, bool every, bool alphabetic) {
  FontChoice c;
  c.useInEnglish = english;
  c.useInRussian = russian;
  c.useInEveryLanguage = every;
  c.useInLatinAndCyrillic = alphabetic;
  return c;
}

// One switch is enough to get the design font. With Flags(true, false, false, true), RU gets it
// through useInLatinAndCyrillic although useInRussian is off, while KO, ZH and JA stay on the
// fallback. The names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, FontRule,
    ::testing::Values(RuleCase{"DefaultsEnglish", FontChoice{}, "EN", true},
                      RuleCase{"DefaultsRussian", FontChoice{}, "RU", false},
                      RuleCase{"DefaultsGerman", FontChoice{}, "DE", false},
                      RuleCase{"DefaultsJapanese", FontChoice{}, "JA", false},
                      RuleCase{"EnglishOff", Flags(false, false, false, false), "EN", false},
                      RuleCase{"RussianOn", Flags(true, true, false, false), "RU", true},
                      RuleCase{"RussianFlagLeavesGerman", Flags(true, true, false, false), "DE", false},
                      RuleCase{"EveryLanguageCoversChinese", Flags(false, false, true, false), "ZH", true},
                      RuleCase{"EveryLanguageCoversEnglishWithItsFlagOff", Flags(false, false, true, false), "EN", true},
                      RuleCase{"AlphabeticCoversTurkish", Flags(true, false, false, true), "TR", true},
                      RuleCase{"AlphabeticCoversRussian", Flags(true, false, false, true), "RU", true},
                      RuleCase{"AlphabeticLeavesKorean", Flags(true, false, false, true), "KO", false},
                      RuleCase{"AlphabeticLeavesChinese", Flags(true, false, false, true), "ZH", false},
                      RuleCase{"AlphabeticLeavesJapanese", Flags(true, false, false, true), "JA", false}),
    [](const auto& info) { return std::string(info.param.name); });

// With the real FontService: empty font names are taken from the system, labels get the font of
// the current language, and the font reaches the drawing (the CJK face first measures differently).
class FontSelectorOnLabels : public localizationtest::LocalizationTest {
 protected:
  // The service must be in the engine before a label is made, since the selector takes its empty
  // font names from it. If creating it fails, the ASSERT leaves SetUp and GoogleTest skips the
  // test body, so `fonts` is not used while null. The engine owns the service.
  void SetUp() override {
    LocalizationTest::SetUp();
    std::string error;
    auto service = engine::CreateFontService(&error);
    ASSERT_TRUE(service) << error;
    fonts = engine.AddSystem(std::move(service));
  }

  // In a batch, as a scene file builds it: the settings are in place before Awake.
  engine::ui::Text* AddLabel(bool alphabetic) {
    engine.BeginBatch();
    auto* o = engine.CreateObject("Label");
    o->AddRect();
    auto* text = o->AddComponent<engine::ui::Text>();
    auto* selector = o->AddComponent<FontSelector>();
    selector->useInLatinAndCyrillic = alphabetic;
    engine.EndBatch();
    return text;
  }

  engine::FontService* fonts = nullptr;
};

TEST_F(FontSelectorOnLabels, DesignFontForAlphabetsAndTheCjkFaceForChineseJapaneseKorean) {
  const auto names = fonts->FontNames();
  ASSERT_GE(names.size(), 2u) << "no CJK font installed";
  EXPECT_EQ(names[0], "DejaVu Sans");
  auto* text = AddLabel(true);
  engine.Step();
  EXPECT_EQ(text->font, "DejaVu Sans");
  EXPECT_EQ(FontSelector::GetFont(), "DejaVu Sans");
  // No Step between the switch and the checks: the label and the static GetFont must both follow
  // at once.
  for (const char* code : {"ZH", "JA", "KO"}) {
    Words::SetLocalization(code);
    EXPECT_EQ(text->font, names[1]) << code;
    EXPECT_EQ(FontSelector::GetFont(), names[1]) << code;
  }
  for (const char* code : {"RU", "DE", "PL", "TR", "EN"}) {
    Words::SetLocalization(code);
    EXPECT_EQ(text->font, "DejaVu Sans") << code;
  }
}

// Here the switch for Latin and Cyrillic is off, so Russian gets the fallback, which is the CJK
// face even for Cyrillic text.
TEST_F(FontSelectorOnLabels, WithTheWrittenDefaultsOnlyEnglishKeepsTheDesignFont) {
  const auto names = fonts->FontNames();
  ASSERT_GE(names.size(), 2u) << "no CJK font installed";
  auto* text = AddLabel(false);
  engine.Step();
  EXPECT_EQ(text->font, "DejaVu Sans");
  Words::SetLocalization("RU");
  EXPECT_EQ(text->font, names[1]);
}

TEST_F(FontSelectorOnLabels, TheChosenFaceIsTheOneThatDraws) {
  const auto names = fonts->FontNames();
  ASSERT_GE(names.size(), 2u) << "no CJK font installed";
  // `latin` keeps the style's default font. A name that is not installed must measure like that
  // default, not fail.
  engine::TextStyle latin, cjk, unknown;
  cjk.font = names[1];
  unknown.font = "No Such Font";
  // Holds Latin letters, digits and Chinese characters, so the order in which the faces are tried
  // shows in the width.
  const std::string sample = "Level 12 第12关";
  EXPECT_NE(fonts->Measure(sample, latin).x, fonts->Measure(sample, cjk).x);
  EXPECT_EQ(fonts->Measure(sample, latin).x, fonts->Measure(sample, unknown).x);
  // Compares the rendered results too, as the font must reach the drawing and not only the
  // measuring.
  EXPECT_NE(fonts->RenderText(sample, latin), fonts->RenderText(sample, cjk));
}

}  // namespace
