#include "localization/Words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/LogCapture.h"

namespace {

using localization::Words;
using localizationtest::LocalizationTest;

// Filtering by the opening words keeps unrelated lines of the same kind out of the exact
// comparisons.
std::vector<std::string> NoTranslateLines(const enginetest::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Of(engine::LogType::Log))
    if (line.starts_with("No translate")) out.push_back(line);
  return out;
}

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageAndFollowsChanges) {
  WriteTable("EN", "'play' = 'Play'\n");
  WriteTable("DE", "'play' = 'Spielen'\n");
  EXPECT_EQ(Words::GetLocalization(), "EN");
  EXPECT_EQ(Words::GetWords("play"), "Play");

  std::vector<std::string> seen;
  // Both handlers query Words from inside SetLocalization, so the new language must be in force
  // before the signal fires. The recorded order also shows that handlers run in the order they
  // were connected.
  Words::onLanguageChanged.Connect([&] { seen.push_back("first:" + Words::GetWords("play")); });
  Words::onLanguageChanged.Connect([&] { seen.push_back("second:" + Words::GetLocalization()); });
  Words::SetLocalization("DE");
  EXPECT_EQ(seen, (std::vector<std::string>{"first:Spielen", "second:DE"}));
  EXPECT_EQ(Words::GetWords("play"), "Spielen");
}

TEST_F(LocalizationTest, UndefinedLoadsEnglishAndMakesItCurrent) {
  WriteTable("EN", "'play' = 'Play'\n");
  Words::SetLocalization("undefined");
  EXPECT_EQ(Words::GetLocalization(), "undefined");  // until the table is built
  EXPECT_EQ(Words::GetWords("play"), "Play");
  EXPECT_EQ(Words::GetLocalization(), "EN");
}

TEST_F(LocalizationTest, UnknownKeyAnswersErrorWithALogLine) {
  WriteTable("EN", "'play' = 'Play'\n");
  enginetest::LogCapture log;
  EXPECT_EQ(Words::GetWords("nope"), "ERROR!");
  EXPECT_EQ(NoTranslateLines(log), (std::vector<std::string>{"No translate to key nope"}));
}

struct BrokenTable {
  const char* name;
  const char* bytes;  // nullptr: no file at all
  const char* reason;
};

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second testing::Test base.
class BrokenTableTest : public LocalizationTest, public testing::WithParamInterface<BrokenTable> {};

// A table that is missing or not text names itself in one error line and English labels stand in.
TEST_P(BrokenTableTest, NamesItselfOnceAndShowsEnglish) {
  WriteTable("EN", "'play' = 'Play'\n'exit' = 'Exit'\n");
  if (GetParam().bytes) WriteTable("PL", GetParam().bytes);
  // The capture spans both lookups, so a single error shows that the second lookup does not report
  // the broken table again.
  enginetest::LogCapture log;
  Words::SetLocalization("PL");
  EXPECT_EQ(Words::GetWords("play"), "Play");
  EXPECT_EQ(Words::GetWords("exit"), "Exit");
  // Unlike "undefined", a broken table leaves the chosen language current although English words
  // are shown.
  EXPECT_EQ(Words::GetLocalization(), "PL");
  const auto errors = log.Of(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"WORDS/PL\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("English"), std::string::npos) << errors[0];
}

// 0xC3 opens a two-byte UTF-8 sequence but an apostrophe follows it, and 0xC0 0xAF spends two
// bytes on a character that fits in one. The last case is valid text that yields no keys.
INSTANTIATE_TEST_SUITE_P(
    Words, BrokenTableTest,
    testing::Values(BrokenTable{"Missing", nullptr, "not found"},
                    BrokenTable{"InvalidUtf8", "'play' = 'Graj\xC3'\n", "UTF-8"},
                    BrokenTable{"Overlong", "'play' = '\xC0\xAF'\n", "UTF-8"},
                    BrokenTable{"RandomBytes", "\x8F\x01\xFE\xFFz\x9C'q\x80", "UTF-8"},
                    BrokenTable{"NoEntries", "just some text\nwith no apostrophes\n", "no entries"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, EmptySpaceAndLineFeedKeysAnswerErrorSilently) {
  WriteTable("EN", "'play' = 'Play'\n");
  enginetest::LogCapture log;
  for (const char* key : {"", " ", "\n"}) EXPECT_EQ(Words::GetWords(key), "ERROR!") << "key '" << key << "'";
  EXPECT_TRUE(NoTranslateLines(log).empty());
  EXPECT_EQ(Words::GetWords("  "), "ERROR!");  // two spaces are an ordinary missing key
  // The capture is still the same one, so this single line belongs to the two-space key.
  EXPECT_EQ(NoTranslateLines(log).size(), 1u);
}

TEST_F(LocalizationTest, TableIsReadOnceUntilReParseOrALanguageChange) {
  WriteTable("EN", "'play' = 'Play'\n'exit' = 'Exit'\n");
  EXPECT_EQ(Words::GetWords("play"), "Play");
  // The file changes behind a loaded table, and the next lookup must still answer from memory.
  WriteTable("EN", "'play' = 'Start'\n");
  EXPECT_EQ(Words::GetWords("play"), "Play");
  EXPECT_EQ(Words::GetKeys(), (std::vector<std::string>{"play", "exit"}));
  Words::ReParse();
  EXPECT_EQ(Words::GetWords("play"), "Start");
  EXPECT_EQ(Words::GetKeys(), (std::vector<std::string>{"play"}));
  WriteTable("EN", "'play' = 'Go'\n");
  // Setting the language that is already current also discards the table, which is why the new
  // file text shows up.
  Words::SetLocalization("EN");
  EXPECT_EQ(Words::GetWords("play"), "Go");
}

TEST_F(LocalizationTest, CrLfTableGivesWordsWithoutCarriageReturns) {
  WriteTable("EN", "'play' = 'Play'\r\n'exit' = 'Exit'\r\n");
  EXPECT_EQ(Words::GetWords("play"), "Play");
  EXPECT_EQ(Words::GetWords("exit"), "Exit");
}

}  // namespace
