// The shipped word tables: every language carries every key, with the same placeholders, and every
// key a scene's LabelWordSelector uses exists in every table.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "localization/Languages.h"
#include "localization/WordKeys.h"
#include "localization/WordTable.h"

namespace {

namespace fs = std::filesystem;
using localization::WordTable;

// The real asset folder, unlike the scratch tables of the other localization tests.
const fs::path kAssets = ISOPAINT_SOURCE_ASSETS;

// Binary mode keeps carriage returns, which a test below looks for. A file that cannot be opened
// gives an empty string, not an error, so callers check for that themselves.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path TablePath(std::string_view code) { return kAssets / "resources" / "WORDS" / (std::string(code) + ".txt"); }

WordTable Table(std::string_view code) { return localization::ParseWordTable(ReadFile(TablePath(code))); }

int Placeholders(const std::string& value) {
  int n = 0;
  // Searching on from at + 3 steps over the match: "{0} of {0}" counts 2. Other placeholders, such
  // as "{1}", are not counted.
  for (auto at = value.find("{0}"); at != std::string::npos; at = value.find("{0}", at + 3)) ++n;
  return n;
}

TEST(Translations, EveryLanguageHasEveryEnglishKeyWithTheSamePlaceholders) {
  const WordTable en = Table("EN");
  // With no English keys the loop over them would check nothing and pass.
  ASSERT_FALSE(en.keys.empty()) << TablePath("EN");
  for (std::string_view code : localization::kLanguageCodes) {
    ASSERT_TRUE(fs::exists(TablePath(code))) << TablePath(code);
    const WordTable table = Table(code);
    for (const auto& key : en.keys) {
      const std::string* value = table.Find(key);
      if (!value) {
        ADD_FAILURE() << code << " has no translation for \"" << key << "\"";
        // Goes on with the next key, so one run lists every missing translation.
        continue;
      }
      EXPECT_FALSE(value->empty()) << code << " " << key;
      EXPECT_EQ(Placeholders(*value), Placeholders(*en.Find(key))) << code << " " << key << ": " << *value;
    }
    // The other direction: a key that only a translation has is probably misspelt or left over.
    for (const auto& key : table.keys) EXPECT_TRUE(en.Find(key)) << code << " has \"" << key << "\", unknown in EN";
  }
}

// The parser skips a repeated key and a line it cannot read without a word, so a slip in a table
// file would vanish; here every line is either a comment (no apostrophe) or a new entry.
TEST(Translations, EveryTableLineIsACommentOrANewEntry) {
  for (std::string_view code : localization::kLanguageCodes) {
    std::istringstream lines(ReadFile(TablePath(code)));
    // Each line is parsed alone, so the parser cannot see repeats; this set finds them across the
    // whole table.
    std::set<std::string> seen;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      EXPECT_EQ(line.find('\r'), std::string::npos) << code << ":" << number << " has a carriage return";
      // An apostrophe makes a line an entry here, so a comment such as "don't translate" would
      // fail the check below.
      if (line.find('\'') == std::string::npos) continue;
      const WordTable one = localization::ParseWordTable(line);
      ASSERT_EQ(one.keys.size(), 1u);
      // Refuses anything around the entry, trailing spaces included, even where the parser reads
      // it.
      EXPECT_TRUE(line.starts_with("'") && line.ends_with("'")) << code << ":" << number << ": " << line;
      EXPECT_TRUE(seen.insert(one.keys[0]).second) << code << ":" << number << " repeats \"" << one.keys[0] << "\"";
    }
  }
}

TEST(Translations, TheDocumentedKeysAreTheEnglishKeys) {
  const WordTable en = Table("EN");
  const std::vector<std::string> documented(localization::kWordKeys.begin(), localization::kWordKeys.end());
  // Compares the order too: a new key must go to the same place in kWordKeys and in the EN table.
  EXPECT_EQ(en.keys, documented);
}

// Every LabelWordSelector in the scene files (objects, children and templates, at any depth).
void CollectLabelKeys(const rapidjson::Value& v, std::vector<std::string>& keys) {
  if (v.IsObject()) {
    // HasMember comes before each operator[], which in RapidJSON asserts on a member that is not
    // there.
    if (v.HasMember("type") && v["type"].IsString() && std::string(v["type"].GetString()) == "LabelWordSelector" &&
        v.HasMember("key") && v["key"].IsString())
      keys.emplace_back(v["key"].GetString());
    // Goes into the members of a matching object as well. Keys are added in document order,
    // repeats included.
    for (const auto& m : v.GetObject()) CollectLabelKeys(m.value, keys);
  } else if (v.IsArray()) {
    for (const auto& e : v.GetArray()) CollectLabelKeys(e, keys);
  }
}

TEST(Translations, EveryKeyOfASceneLabelExistsInEveryTable) {
  std::vector<std::pair<std::string, std::string>> uses;  // scene file, key
  // Only files directly in the folder; subfolders are not entered.
  for (const auto& entry : fs::directory_iterator(kAssets / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    rapidjson::Document doc;
    // The iterative parser keeps its nesting on the heap, not on the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(ReadFile(entry.path()).c_str());
    ASSERT_FALSE(doc.HasParseError()) << entry.path();
    std::vector<std::string> keys;
    CollectLabelKeys(doc, keys);
    for (auto& k : keys) uses.emplace_back(entry.path().filename().string(), std::move(k));
  }
  // Runs after all scenes are read, so each table is parsed just once.
  for (std::string_view code : localization::kLanguageCodes) {
    const WordTable table = Table(code);
    for (const auto& [scene, key] : uses)
      EXPECT_TRUE(table.Find(key)) << scene << " shows \"" << key << "\", missing in " << code;
  }
}

// Guards the test above, which would pass with nothing checked if the scan found no labels.
// "level_n" comes first because "templates" precedes "objects" in the text.
TEST(Translations, TheSceneScanFindsLabelsAtAnyDepth) {
  rapidjson::Document doc;
  doc.Parse(R"({"templates": {"Item": {"name": "Item", "children": [{"name": "L", "components": [
                 {"type": "Text"}, {"type": "LabelWordSelector", "key": "level_n"}]}]}},
               "objects": [{"name": "Menu", "components": [{"type": "LabelWordSelector", "key": "play"}]}]})");
  ASSERT_FALSE(doc.HasParseError());
  std::vector<std::string> keys;
  CollectLabelKeys(doc, keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"level_n", "play"}));
}

}  // namespace
