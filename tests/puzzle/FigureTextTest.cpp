// The level text reader, the figure text writer and the level format checker.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle/FigureText.h"

using puzzle::CheckLevelText;
using puzzle::Face;
using puzzle::FigureEntry;
using puzzle::LevelText;
using puzzle::ReadLevelText;
using puzzle::WriteFigureText;
using Direction = puzzle::Triangle::Direction;

namespace {

// Feeds hand-built JSON to the level reader, the figure writer and the format checker and compares
// entries, statuses and fault messages. Entry makes one cell's object and puts d and f in as raw
// JSON, so callers bring their own quotes and can also pass null or a number. The reader is
// lenient about unknown letters and odd numbers but rejects broken structure, while the checker
// reports such leniently read values as faults. Written figures are also read back, which ties the
// writer's text to the reader's compact form.
std::string Entry(int i, int j, const std::string& d, const std::string& f) {
  return "{\"i\":" + std::to_string(i) + ",\"j\":" + std::to_string(j) + ",\"d\":" + d + ",\"f\":" + f + "}";
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the caller has to check for.
std::string ReadAsset(const std::string& rel) {
  std::ifstream in(std::string(ISOPAINT_SOURCE_ASSETS) + "/" + rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(LevelTextReader, ObjectWithRepeatedNamesKeepsEveryMemberInDocumentOrder) {
  std::string text = "{";
  for (int k = 0; k < 6; ++k) text += std::string(k ? "," : "") + "\"item\":" + Entry(k / 3, k % 3, "\"r\"", "\"t\"");
  text += "}";
  const LevelText level = ReadLevelText(text);
  ASSERT_EQ(level.status, LevelText::Status::Ok) << level.error;
  ASSERT_EQ(level.entries.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(level.entries[static_cast<std::size_t>(k)].i, k / 3);
    EXPECT_EQ(level.entries[static_cast<std::size_t>(k)].j, k % 3);
  }
}

TEST(LevelTextReader, ArrayAndObjectWithAnyNamesReadAlike) {
  const std::string a = Entry(0, 0, "\"l\"", "\"t\""), b = Entry(0, 1, "\"r\"", "\"c\"");
  const LevelText fromArray = ReadLevelText("[" + a + "," + b + "]");
  // "z" stands before "a", so a reader that sorted members by name would return the entries in the
  // wrong order.
  const LevelText fromObject = ReadLevelText("{\"z\":" + a + ",\"a\":" + b + "}");
  ASSERT_EQ(fromArray.status, LevelText::Status::Ok);
  ASSERT_EQ(fromObject.status, LevelText::Status::Ok);
  EXPECT_EQ(fromArray.entries, fromObject.entries);
  EXPECT_EQ(fromArray.entries[1], (FigureEntry{0, 1, Direction::Right, Face::Clear}));
}

TEST(LevelTextReader, OnlyTheExactLetterLGivesLeft) {
  // Anything but the one-letter string "l" reads as Right, whatever its JSON type. The last case
  // is "l" followed by a NUL character, which a comparison that stops at the NUL would take for
  // "l".
  const std::vector<std::pair<std::string, Direction>> cases = {
      {"\"l\"", Direction::Left}, {"\"r\"", Direction::Right}, {"\"L\"", Direction::Right},
      {"\"x\"", Direction::Right}, {"1", Direction::Right},     {"0", Direction::Right},
      {"\"\"", Direction::Right},  {"\"ll\"", Direction::Right}, {"null", Direction::Right},
      {"\"l\\u0000\"", Direction::Right}};
  for (const auto& [d, want] : cases) {
    SCOPED_TRACE("d = " + d);
    const LevelText level = ReadLevelText("[" + Entry(0, 0, d, "\"t\"") + "]");
    ASSERT_EQ(level.status, LevelText::Status::Ok) << level.error;
    EXPECT_EQ(level.entries[0].direction, want);
  }
}

TEST(LevelTextReader, UnknownMaterialRepeatsTheLastKnownOne) {
  // In the second case "q" has nothing before it and gives None, "l" gives Left, the number 5 and
  // the capital "R" repeat Left, and "r" gives Right.
  const std::vector<std::pair<std::vector<std::string>, std::vector<Face>>> cases = {
      {{"\"t\"", "\"q\"", "\"c\"", "\"z\""}, {Face::Top, Face::Top, Face::Clear, Face::Clear}},
      {{"\"q\"", "\"l\"", "5", "\"R\"", "\"r\""}, {Face::None, Face::Left, Face::Left, Face::Left, Face::Right}},
      {{"null", "\"\""}, {Face::None, Face::None}},
  };
  for (const auto& [faces, want] : cases) {
    std::string text = "[";
    for (std::size_t k = 0; k < faces.size(); ++k) text += (k ? "," : "") + Entry(0, static_cast<int>(k), "\"r\"", faces[k]);
    text += "]";
    SCOPED_TRACE(text);
    const LevelText level = ReadLevelText(text);
    ASSERT_EQ(level.status, LevelText::Status::Ok) << level.error;
    std::vector<Face> got;
    for (const auto& e : level.entries) got.push_back(e.face);
    EXPECT_EQ(got, want);
  }
}

TEST(LevelTextReader, NumbersThatAreNotThirtyTwoBitIntegersReadAsZero) {
  // 2147483647 is the largest 32-bit int and is kept; one more reads as 0 and does not wrap. A
  // fraction or exponent also gives 0, even where the value is whole, as in 1.0.
  const std::vector<std::pair<std::string, int>> cases = {
      {"7", 7}, {"-3", -3}, {"2147483647", 2147483647}, {"1.0", 0}, {"2.5", 0}, {"1e1", 0}, {"2147483648", 0}};
  for (const auto& [number, want] : cases) {
    SCOPED_TRACE(number);
    const LevelText level =
        ReadLevelText("[{\"i\":" + number + ",\"j\":" + number + ",\"d\":\"l\",\"f\":\"t\"}]");
    ASSERT_EQ(level.status, LevelText::Status::Ok) << level.error;
    EXPECT_EQ(level.entries[0].i, want);
    EXPECT_EQ(level.entries[0].j, want);
  }
}

TEST(LevelTextReader, EmptyTextIsNoLevelAndNoError) {
  for (const std::string text : {"", " \n\t\r"}) {
    const LevelText level = ReadLevelText(text);
    EXPECT_EQ(level.status, LevelText::Status::Empty);
    EXPECT_TRUE(level.entries.empty());
    EXPECT_TRUE(level.error.empty());
  }
}

TEST(LevelTextReader, MalformedTextNamesTheFaultAndStagesNothing) {
  const std::string good = Entry(0, 0, "\"l\"", "\"t\"");
  // The cases go from text that does not parse, through a wrong top-level type, to a bad entry or
  // member. The 100000 open brackets check that very deep nesting comes back as an ordinary error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "not JSON"},
      {"[" + good, "not JSON"},
      {"[" + good + "] x", "not JSON"},
      {"[\"\xff\"]", "not JSON"},
      {std::string(100000, '['), "not JSON"},
      {"null", "neither an array nor an object"},
      {"42", "neither an array nor an object"},
      {"\"text\"", "neither an array nor an object"},
      {"[" + good + ",5]", "entry 1 is not an object"},
      {"{\"item\":" + good + ",\"item\":[]}", "entry 1 is not an object"},
      {"[" + good + ",{\"i\":0,\"j\":1,\"d\":\"r\"}]", "entry 1 has no member \"f\""},
      {"[{\"j\":0,\"d\":\"r\",\"f\":\"t\"}]", "entry 0 has no member \"i\""},
      {"[{\"i\":\"0\",\"j\":0,\"d\":\"r\",\"f\":\"t\"}]", "entry 0: \"i\" is not a number"},
      {"[{\"i\":0,\"j\":null,\"d\":\"r\",\"f\":\"t\"}]", "entry 0: \"j\" is not a number"},
  };
  for (const auto& [text, want] : cases) {
    // The trace is cut short because one of the texts is 100000 characters long.
    SCOPED_TRACE(text.substr(0, 80));
    const LevelText level = ReadLevelText(text);
    EXPECT_EQ(level.status, LevelText::Status::Malformed);
    // Several cases begin with a good entry; it must not remain in the result when a later one
    // fails.
    EXPECT_TRUE(level.entries.empty());
    EXPECT_NE(level.error.find(want), std::string::npos) << level.error;
  }
}

TEST(LevelTextReader, CompactFormDropsAllWhitespace) {
  const LevelText level = ReadLevelText("{ \"item\" : { \"i\" : 0 , \"j\" : 0 , \"d\" : \"l\" , \"f\" : \"t\" } }\n");
  ASSERT_EQ(level.status, LevelText::Status::Ok);
  EXPECT_EQ(level.compact, R"({"item":{"i":0,"j":0,"d":"l","f":"t"}})");
}

TEST(FigureTextWriter, WritesTheCompactTextOrNull) {
  // The writer uses the name "item" for each entry, so its objects depend on a reader that accepts
  // repeated names.
  EXPECT_EQ(WriteFigureText({{0, 0, Direction::Left, Face::Top}, {0, 1, Direction::Right, Face::Clear}}),
            R"({"item":{"i":0,"j":0,"d":"l","f":"t"},"item":{"i":0,"j":1,"d":"r","f":"c"}})");
  // Positions are written as given, not moved to start at 0, and a face of None is written as "c".
  EXPECT_EQ(WriteFigureText({{1, 2, Direction::Right, Face::Left}, {1, 3, Direction::Left, Face::Right},
                             {1, 4, Direction::Right, Face::None}}),
            R"({"item":{"i":1,"j":2,"d":"r","f":"l"},"item":{"i":1,"j":3,"d":"l","f":"r"},)"
            R"("item":{"i":1,"j":4,"d":"r","f":"c"}})");
  EXPECT_EQ(WriteFigureText({}), "null");
}

TEST(FigureTextWriter, ReaderReadsBackEveryWrittenFigure) {
  const Face faces[] = {Face::Top, Face::Left, Face::Right, Face::Clear};
  // The sizes and shifts give 4 * 5 * 4 = 80 figures. As 7 and 4 share no factor, four entries in
  // a row use all four faces, and shift changes which face and direction come first.
  for (int lines = 1; lines <= 4; ++lines)
    for (int columns = 1; columns <= 5; ++columns)
      for (int shift = 0; shift < 4; ++shift) {
        std::vector<FigureEntry> figure;
        for (int k = 0; k < lines * columns; ++k)
          figure.push_back({k / columns, k % columns, (k + shift) % 2 ? Direction::Left : Direction::Right,
                            faces[(k * 7 + shift) % 4]});
        const std::string text = WriteFigureText(figure);
        SCOPED_TRACE(text);
        const LevelText back = ReadLevelText(text);
        ASSERT_EQ(back.status, LevelText::Status::Ok) << back.error;
        EXPECT_EQ(back.entries, figure);
        // The compact form must equal the written text character for character, so spacing and
        // member order have to agree on both sides.
        EXPECT_EQ(back.compact, text);
      }
}

TEST(LevelFormatCheck, ShippedLevelsAreGood) {
  for (const std::string name : {"Levels/1.json", "Levels/2.json", "Levels/3.json"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadAsset("resources/" + name);
    // An empty string also means that the file could not be opened, so this stops the test before
    // the checker reports a misleading fault.
    ASSERT_FALSE(text.empty());
    const auto faults = CheckLevelText(text);
    // Each fault becomes a failure of its own, so one run lists everything wrong with a level.
    for (const auto& f : faults) ADD_FAILURE() << f.index << ": " << f.message;
  }
}

TEST(LevelFormatCheck, ReportsEachFaultWithItsEntry) {
  struct Case {
    std::string text;
    std::vector<std::pair<int, std::string>> want;  // index (-1: the whole text), part of the message
  };
  const auto T = [](int i, int j, const char* d, const char* f) { return Entry(i, j, d, f); };
  // Directions are judged from the first entry: if (0, 0) is "l", then (0, 1) and (1, 0) need "r"
  // and (1, 1) needs "l". Size comes from the largest i and j: three entries reaching (1, 1) or
  // just (1, 0) and (0, 1) span 2x2 and leave one cell missing. Swapped entries are two faults,
  // one for each place.
  const std::vector<Case> cases = {
      {"", {{-1, "empty"}}},
      {"[]", {{-1, "no entries"}}},
      {"{", {{-1, "not JSON"}}},
      {"7", {{-1, "neither an array nor an object"}}},
      {"[" + T(0, 1, "\"r\"", "\"t\"") + "," + T(0, 0, "\"l\"", "\"t\"") + "]",
       {{0, "needs i=0 j=0"}, {1, "needs i=0 j=1"}}},
      {"[" + T(0, 0, "\"l\"", "\"t\"") + ",{\"i\":0,\"j\":1,\"f\":\"t\"}]", {{1, "no member \"d\""}}},
      // An entry without a face is that one fault, not also an unpainted edge.
      {"[" + T(0, 0, "\"l\"", "\"t\"") + ",{\"i\":0,\"j\":1,\"d\":\"r\"}]", {{1, "no member \"f\""}}},
      {"[" + T(0, 0, "\"L\"", "\"t\"") + "," + T(0, 1, "\"r\"", "\"q\"") + "," + T(0, 2, "\"l\"", "\"t\"") + "]",
       {{0, "unknown \"d\" \"L\""}, {1, "unknown \"f\" \"q\""}}},
      {"[" + T(0, 0, "\"l\"", "\"t\"") + "," + T(0, 1, "\"l\"", "\"t\"") + "]", {{1, "alternation needs \"r\""}}},
      {"[" + T(0, 0, "\"l\"", "\"t\"") + "," + T(0, 1, "\"r\"", "\"t\"") + "," + T(1, 0, "\"l\"", "\"t\"") + "," +
           T(1, 1, "\"r\"", "\"t\"") + "]",
       {{2, "alternation needs \"r\""}, {3, "alternation needs \"l\""}}},
      {"[" + T(0, 0, "\"l\"", "\"t\"") + ",{\"i\":0.5,\"j\":1,\"d\":\"r\",\"f\":\"t\"}]",
       {{1, "\"i\" is 0.5, not a 32-bit integer"}}},
      {"[5," + T(0, 1, "\"r\"", "\"t\"") + "]", {{0, "not an object"}}},
      {"[" + T(0, 0, "\"l\"", "\"t\"") + "," + T(0, 1, "\"r\"", "\"t\"") + "," + T(1, 0, "\"r\"", "\"t\"") + "]",
       {{-1, "3 entries do not fill a 2x2 rectangle"}}},
      {"[" + T(0, 0, "\"l\"", "\"c\"") + "," + T(0, 1, "\"r\"", "\"c\"") + "," + T(1, 0, "\"r\"", "\"t\"") + "," +
           T(1, 1, "\"l\"", "\"t\"") + "]",
       {{-1, "the first line has no painted cell"}}},
      {"[" + T(0, 0, "\"l\"", "\"t\"") + "," + T(0, 1, "\"r\"", "\"c\"") + "]", {{-1, "the last column has no painted cell"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    const auto faults = CheckLevelText(c.text);
    // The exact count rules out extra faults that follow from the first one, and it keeps the
    // index into want within range below.
    ASSERT_EQ(faults.size(), c.want.size());
    for (std::size_t k = 0; k < faults.size(); ++k) {
      EXPECT_EQ(faults[k].index, c.want[k].first) << faults[k].message;
      EXPECT_NE(faults[k].message.find(c.want[k].second), std::string::npos) << faults[k].message;
    }
  }
}

TEST(LevelFormatCheck, FigureWiderOrTallerThanTheGridIsRefused) {
  auto row = [](int lines, int columns) {
    std::string text = "[";
    for (int k = 0; k < lines * columns; ++k) {
      const int i = k / columns, j = k % columns;
      // Directions alternate with i + j and all cells are painted, so size is the one thing left
      // that can be wrong.
      text += (k ? "," : "") + Entry(i, j, (i + j) % 2 ? "\"l\"" : "\"r\"", "\"t\"");
    }
    return text + "]";
  };
  EXPECT_TRUE(CheckLevelText(row(10, 10)).empty());
  // Eleven entries are far below the limit of 100, so the entry count cannot catch these figures;
  // the lines and columns have to be measured.
  for (const auto& [lines, columns] : {std::pair{1, 11}, std::pair{11, 1}}) {
    const auto faults = CheckLevelText(row(lines, columns));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].message.find("larger than the 10x10 grid"), std::string::npos) << faults[0].message;
  }
}

// A figure larger than the grid is refused at reading, before any work that grows with it.
TEST(LevelTextReader, AFigureWithMoreEntriesThanTheGridHasCellsIsRefused) {
  // 100 is the last count accepted and 101 the first refused; 3000 shows that the message gives
  // the full count and not the point where the limit was passed.
  for (const int count : {100, 101, 3000}) {
    SCOPED_TRACE(count);
    std::string text = "[";
    // All entries name the same cell, which the reader accepts: it limits how many there are, and
    // positions are left to the format check.
    for (int k = 0; k < count; ++k) text += std::string(k ? "," : "") + R"({"i":0,"j":0,"d":"l","f":"t"})";
    const LevelText level = ReadLevelText(text + "]");
    if (count <= puzzle::kMaxFigureEntries) {
      EXPECT_EQ(level.status, LevelText::Status::Ok);
      continue;
    }
    EXPECT_EQ(level.status, LevelText::Status::Malformed);
    EXPECT_TRUE(level.entries.empty());
    EXPECT_EQ(level.error, "the figure has " + std::to_string(count) + " entries, more than the 100 cells of the 10x10 grid");
  }
}
