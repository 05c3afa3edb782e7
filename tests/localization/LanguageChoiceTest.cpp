/*
 * Checks how the language is chosen at the start and in the settings. A test adds an Input with a
 * fixed device language and then a chooser, which reads that language as it is created, so the
 * order matters. WordsSelectLanguage::SetWords then picks from the supported codes, and
 * Words::GetLocalization tells the outcome. A language named for the run goes before a stored
 * pick, and that before the device's. A device language that is not in the list gives EN, while an
 * empty list changes nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/FixedLanguageBackend.h"
#include "engine/input/Input.h"
#include "engine/LogCapture.h"
#include "engine/core/Prefs.h"
#include "localization/Languages.h"
#include "localization/Words.h"
#include "localization/WordsSelectLanguage.h"

namespace {

using localization::Words;
using localization::WordsSelectLanguage;

class LanguageChoice : public localizationtest::LocalizationTest {
 protected:
  // The engine owns the Input; the pointer is for tests that set an override later.
  engine::Input* AddInput(const std::string& systemLanguage) {
    return engine.AddSystem(std::make_unique<engine::Input>(std::make_unique<enginetest::FixedLanguageBackend>(systemLanguage), &engine));
  }
  // Made outside a batch, so the chooser has read the device language when this returns. An Input
  // added later would come too late for it.
  WordsSelectLanguage* AddChooser() { return engine.CreateObject("Words")->AddComponent<WordsSelectLanguage>(); }
};

TEST(SystemLanguage, MapsToTheKnownCodes) {
  // The part before "-" or "_" decides, in either case: "pt_BR" gives PT and "zh-Hant" gives ZH.
  // That part must match as a whole, so "english" is not taken for "en". The three Norwegian codes
  // nb, nn and no share NB.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "EN"}, {"DE", "DE"},    {"it", "IT"},    {"es", "ES"},      {"pt_BR", "PT"},     {"pl", "PL"},
      {"fr", "FR"}, {"zh", "ZH"},    {"ZH-CN", "ZH"}, {"zh-Hant", "ZH"}, {"ja", "JA"},        {"ru", "RU"},
      {"ko", "KO"}, {"tr", "TR"},    {"da", "DA"},    {"nb", "NB"},      {"nn", "NB"},        {"no", "NB"},
      {"NL", "undefined"}, {"sv", "undefined"}, {"", "undefined"}, {"english", "undefined"}, {"e", "undefined"}};
  for (const auto& [system, code] : cases) EXPECT_EQ(localization::CodeForSystemLanguage(system), code) << system;
}

// `raised` tells whether onLanguageChanged fired at all during SetWords; the number of times is
// not checked.
struct ChoiceCase {
  const char* name;
  std::string system;
  std::vector<std::string> supported;
  std::string expected;
  bool raised;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LanguageChoiceCases : public LanguageChoice, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceCases, SetWordsChoosesThisLanguage) {
  const ChoiceCase& c = GetParam();
  AddInput(c.system);
  AddChooser();
  int raised = 0;
  Words::onLanguageChanged.Connect([&] { ++raised; });
  WordsSelectLanguage::SetWords(c.supported);
  EXPECT_EQ(Words::GetLocalization(), c.expected);
  EXPECT_EQ(raised > 0, c.raised);
}

// "nl" maps to "undefined", which is not in {DE, RU}, so EN is chosen although the list lacks it.
// The signal is raised there even though EN was current already; only the empty list raises none.
// "de" against {"de", "De"} also ends in EN, because the device's code is "DE" and case counts.
INSTANTIATE_TEST_SUITE_P(
    Rules, LanguageChoiceCases,
    ::testing::Values(ChoiceCase{"DeviceLanguageSupported", "de", {"EN", "DE"}, "DE", true},
                      ChoiceCase{"RussianWithRegion", "ru-RU", {"DE", "RU"}, "RU", true},
                      ChoiceCase{"NorwegianNynorskShowsBokmal", "nn", {"NB"}, "NB", true},
                      ChoiceCase{"DutchFallsBackToEnglishEvenWhenNotListed", "nl", {"DE", "RU"}, "EN", true},
                      ChoiceCase{"GermanNotListedFallsBackToEnglish", "de", {"RU"}, "EN", true},
                      ChoiceCase{"ComparisonIsExact", "de", {"de", "De"}, "EN", true},
                      ChoiceCase{"EmptyListLeavesEnglish", "de", {}, "EN", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageChoice, EmptyListKeepsALanguageChosenBefore) {
  AddInput("de");
  AddChooser();
  // Something other than EN, to tell keeping the language apart from falling back to English.
  Words::SetLocalization("FR");
  WordsSelectLanguage::SetWords({});
  EXPECT_EQ(Words::GetLocalization(), "FR");
}

TEST_F(LanguageChoice, WithoutAChooserSetWordsReportsAndChangesNothing) {
  enginetest::LogCapture log;
  WordsSelectLanguage::SetWords({"DE"});
  EXPECT_EQ(Words::GetLocalization(), "EN");
  EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"Add a script \"WordsSelectLanguage\" in start scene!"}));

  // A chooser that died with its scene is no chooser either.
  AddInput("de");
  auto* chooser = AddChooser();
  engine.Destroy(&chooser->gameObject());
  engine.Step();
  WordsSelectLanguage::SetWords({"DE"});
  EXPECT_EQ(Words::GetLocalization(), "EN");
  // One error for each of the two SetWords calls, so the destroyed chooser was not used.
  EXPECT_EQ(log.Of(engine::LogType::Error).size(), 2u);
}

TEST_F(LanguageChoice, TheLastChooserCreatedDecides) {
  AddInput("de");
  AddChooser();
  auto* second = AddChooser();
  // Both choosers read DE from the device; changing only the second shows whose value SetWords
  // uses.
  second->deviceLocalization = "RU";
  EXPECT_EQ(WordsSelectLanguage::single(), second);
  WordsSelectLanguage::SetWords({"DE", "RU"});
  EXPECT_EQ(Words::GetLocalization(), "RU");
}

TEST_F(LanguageChoice, CommandLineLanguageIsSeenByAChooserCreatedBeforeTheFirstFrame) {
  engine::Input* input = AddInput("de");
  // The override stands in for the device language and is mapped the same way, "ja" to JA. An
  // empty string removes it, and the device's DE shows again.
  input->SetLanguageOverride("ja");
  auto* chooser = AddChooser();
  EXPECT_EQ(chooser->deviceLanguage, "JA");
  EXPECT_EQ(chooser->deviceLocalization, "JA");
  input->SetLanguageOverride("");
  EXPECT_EQ(input->language(), "DE");
}

TEST_F(LanguageChoice, WithoutInputTheDeviceLanguageIsUndefined) {
  auto* chooser = AddChooser();
  EXPECT_EQ(chooser->deviceLocalization, "undefined");
  // "undefined" is not in the list, so this takes the same way to English as an unsupported
  // language.
  WordsSelectLanguage::SetWords({"DE"});
  EXPECT_EQ(Words::GetLocalization(), "EN");
}

TEST_F(LanguageChoice, SettingsButtonsSwitchOnlyToKnownCodes) {
  AddInput("en");
  auto* chooser = AddChooser();
  enginetest::LogCapture log;
  chooser->SetLanguage("KO");
  EXPECT_EQ(Words::GetLocalization(), "KO");
  // A code becomes part of a table's file name, so only exact known codes are accepted. This one
  // and the lower-case "ko" are each refused with a warning, and KO stays.
  chooser->SetLanguage("../../etc");
  chooser->SetLanguage("ko");
  EXPECT_EQ(Words::GetLocalization(), "KO");
  EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 2u);
}

}  // namespace

// A language picked in the settings is stored and chosen at the next start over the device's,
// while it is supported and no --language names one for the run.
TEST_F(LanguageChoice, APickedLanguageIsStoredAndWinsOverTheDevicesNextTime) {
  engine::Input* input = AddInput("de");
  AddChooser()->SetLanguage("RU");
  EXPECT_EQ(Words::GetLocalization(), "RU");
  // The pick is stored as a position, not as a code, so reordering the language list would change
  // what stored picks mean. The default of -1 would show that nothing was stored.
  EXPECT_EQ(engine.prefs().GetInt(WordsSelectLanguage::kKey, -1), 9);  // RU's place in the list

  WordsSelectLanguage::SetWords({"DE", "RU"});  // the next start
  EXPECT_EQ(Words::GetLocalization(), "RU");
  WordsSelectLanguage::SetWords({"DE"});  // no longer supported: the device's
  EXPECT_EQ(Words::GetLocalization(), "DE");
  input->SetLanguageOverride("de");
  // RU is in the list again, yet the language named for the run is chosen.
  WordsSelectLanguage::SetWords({"DE", "RU"});
  EXPECT_EQ(Words::GetLocalization(), "DE");

  engine.prefs().SetInt(WordsSelectLanguage::kKey, 99);  // not a language: the device's
  // Without removing the override, the DE below would not show that the bad stored number falls
  // through to the device's language.
  input->SetLanguageOverride("");
  WordsSelectLanguage::SetWords({"DE", "RU"});
  EXPECT_EQ(Words::GetLocalization(), "DE");
}
