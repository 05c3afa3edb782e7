/*
 * Checks the parser that turns lines such as 'key' = 'value' into a word table, and the helper
 * that puts a value into a pattern. One parameterized test sends the line cases through Entries
 * and compares keys with values; two plain tests cover key order, lookup misses and placeholders.
 */
#include "localization/WordTable.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

using localization::FillPattern;
using localization::ParseWordTable;

// Copying into a std::map lets a case compare contents without depending on how the table orders
// them; the order is checked through `keys` further down.
std::map<std::string, std::string> Entries(std::string_view text) {
  const auto table = ParseWordTable(text);
  return {table.words.begin(), table.words.end()};
}

struct LineCase {
  const char* name;
  std::string text;
  std::map<std::string, std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of dumping the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class WordTableLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(WordTableLines, GiveTheseEntries) { EXPECT_EQ(Entries(GetParam().text), GetParam().expected); }

// The value cases fit one rule: the value starts after the third apostrophe and loses just its
// last apostrophe. So 'it's' gives it's, and 'v' tail gives v tail.
INSTANTIATE_TEST_SUITE_P(
    Format, WordTableLines,
    ::testing::Values(
        LineCase{"Plain", "'Hello' = 'Hi there'", {{"Hello", "Hi there"}}},
        LineCase{"InnerApostrophe", "'Hello' = 'it's'", {{"Hello", "it's"}}},
        LineCase{"SeveralInnerApostrophes", "'k' = 'L'ho visto, l'ho fatto'", {{"k", "L'ho visto, l'ho fatto"}}},
        LineCase{"TextAfterTheClosingApostropheIsKept", "'k' = 'v' tail", {{"k", "v tail"}}},
        LineCase{"EmptyValue", "'k' = ''", {{"k", ""}}},
        LineCase{"KeyAndSeparatorWithoutValue", "'k' = ", {{"k", ""}}},
        LineCase{"KeyOnly", "'k'", {{"k", ""}}},
        LineCase{"UnclosedKeyGivesAnEmptyValue", "'k", {{"k", ""}}},
        LineCase{"SeparatorIsIgnored", "'k'=>'v'", {{"k", "v"}}},
        LineCase{"TextBeforeTheKeyIsIgnored", "  note 'k' = 'v'", {{"k", "v"}}},
        LineCase{"NoApostropheAndEmptyLinesAddNothing", "plain text\n\n'k' = 'v'\n\n", {{"k", "v"}}},
        LineCase{"FirstOfARepeatedKeyWins", "'k' = 'first'\n'k' = 'second'", {{"k", "first"}}},
        LineCase{"CrLfLineEndsAreNotText", "'a' = 'x'\r\n'b' = 'y'\r\n\r\n'c' = 'z'", {{"a", "x"}, {"b", "y"}, {"c", "z"}}},
        LineCase{"OnlyTheTerminatingCrIsDropped", "'a' = 'x'\r\r\n", {{"a", "x\r"}}},
        LineCase{"Utf8Survives", "'play' = 'Играть'\n'title' = '第{0}关'", {{"play", "Играть"}, {"title", "第{0}关"}}},
        LineCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordTable, KeysKeepFileOrderAndFindAnswersOnlyKnownKeys) {
  // The repeated 'b' keeps both its first place and its first value.
  const auto table = ParseWordTable("'b' = '2'\n'a' = '1'\n'b' = '3'\n");
  EXPECT_EQ(table.keys, (std::vector<std::string>{"b", "a"}));
  ASSERT_NE(table.Find("b"), nullptr);
  EXPECT_EQ(*table.Find("b"), "2");
  EXPECT_EQ(table.Find("c"), nullptr);
  EXPECT_EQ(table.Find(""), nullptr);
}

TEST(WordTable, FillPatternReplacesEveryPlaceholder) {
  EXPECT_EQ(FillPattern("Level {0}", "7"), "Level 7");
  EXPECT_EQ(FillPattern("第{0}关", "12"), "第12关");
  EXPECT_EQ(FillPattern("{0}/{0}", "3"), "3/3");
  EXPECT_EQ(FillPattern("No placeholder", "3"), "No placeholder");
  // Neither another number nor an unclosed brace counts as a placeholder, so both pass through
  // unchanged.
  EXPECT_EQ(FillPattern("{1} {0", "3"), "{1} {0");
}

}  // namespace
