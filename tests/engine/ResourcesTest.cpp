/*
 * Builds a small resource tree on disk for each test and checks how names map to files below its
 * root. A name passes through two stages: a malformed one is refused as BadName with a warning,
 * and a well-formed one is looked up and may quietly end as NotFound. Loading, Exists and List are
 * held to the same rules, so a name that List returns can be passed back to Exists. The empty name
 * is the exception: it lists the root but cannot be loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScratchFolder.h"
#include "engine/core/Resources.h"

using engine::ResourceError;
using engine::Resources;
using enginetest::LogCapture;
using enginetest::ScratchFolder;

namespace {

// The root sits one level down so that a name escaping it would find a real file.
class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Sits beside the root, so "../outside" would reach it once an extension is tried, and the
    // refusal cannot be mistaken for a missing file.
    dir_.Write("outside.txt", "secret");
    dir_.Write("res/Levels/12.txt", "level twelve");
    dir_.Write("res/Levels/12.5.txt", "level twelve and a half");
    dir_.Write("res/Levels/7.txt", "seven as text");
    dir_.Write("res/Levels/7.json", "seven as json");  // sorts before 7.txt
    // With both x and x.txt present, the exact file name has to win over the one found by adding
    // an extension.
    dir_.Write("res/Levels/x", "bare x");
    dir_.Write("res/Levels/x.txt", "x with extension");
    dir_.Write("res/WORDS/EN.txt", "\xEF\xBB\xBFhello");
    dir_.Write("res/CustomCode/b.cs", "b");
    dir_.Write("res/CustomCode/a.cs", "a");
    dir_.Write("res/CustomCode/a.txt", "a again");
    // "10" and "2" tell text order from numeric order: as text, "10" comes first.
    dir_.Write("res/CustomCode/10.cs", "ten");
    dir_.Write("res/CustomCode/2.cs", "two");
    dir_.Write("res/CustomCode/.hidden", "h");
    dir_.Write("res/CustomCode/Sub/inner.cs", "inner");
    dir_.Write("res/top.txt", "top");
  }
  ScratchFolder dir_;
  // Declared after dir_, whose path it needs. It is constructed before SetUp writes anything, so
  // the root folder does not exist yet at that moment and the files must be found at call time.
  Resources res_{dir_ / "res"};
};

}  // namespace

TEST_F(ResourcesTest, NamesThatLeaveTheRootAreRefusedWithAReasonAndAWarning) {
  struct Case { std::string name; const char* reason; };
  const Case cases[] = {
      {"../outside", "\"..\""},
      {"Levels/../../outside", "\"..\""},
      {"..", "\"..\""},
      {(dir_ / "outside").string(), "absolute"},
      {"/Levels/12", "absolute"},
      {"Levels\\12", "backslash"},
      {"..\\outside", "backslash"},
      {std::string("Levels/12\0.txt", 14), "NUL"},
      {"", "empty"},
      {"Levels//12", "empty segment"},
      {"Levels/", "empty segment"},
      {"./Levels/12", "\".\""},
      {"Levels/./12", "\".\""},
      {"CustomCode/.hidden", "hidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name: " + c.name);
    // Made anew for each name, so the count of three below covers this name alone.
    LogCapture capture;
    ResourceError error;
    EXPECT_FALSE(res_.LoadText(c.name, &error).has_value());
    EXPECT_EQ(error.code, ResourceError::Code::BadName);
    EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
    // Matters for the 14-character name with a NUL after "Levels/12": copied raw into the message,
    // it would cut the text short wherever it is printed as a C string.
    EXPECT_EQ(error.message.find('\0'), std::string::npos) << "the message must print whole";
    EXPECT_FALSE(res_.LoadBytes(c.name).has_value());
    EXPECT_FALSE(res_.Exists(c.name));
    // LoadText, LoadBytes and Exists warn once each, whether or not the caller passes an error to
    // fill.
    EXPECT_EQ(capture.Of(engine::LogType::Warning).size(), 3u) << "one warning per refused call";
  }
}

TEST_F(ResourcesTest, NamesResolveExactlyOrByTheirFirstExtension) {
  struct Case { const char* name; const char* text; };
  const Case cases[] = {
      {"Levels/12", "level twelve"},
      {"Levels/12.txt", "level twelve"},  // a full file name also works
      {"Levels/12.5", "level twelve and a half"},
      {"Levels/7", "seven as json"},
      {"Levels/7.txt", "seven as text"},
      {"Levels/x", "bare x"},
      {"top", "top"},
      {"CustomCode/Sub/inner", "inner"},
  };
  for (const Case& c : cases) {
    ResourceError error;
    const auto text = res_.LoadText(c.name, &error);
    // Has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(text.has_value()) << c.name << ": " << error.message;
    EXPECT_EQ(*text, c.text) << c.name;
    EXPECT_EQ(error.code, ResourceError::Code::None) << c.name;
    EXPECT_TRUE(res_.Exists(c.name)) << c.name;
  }
}

TEST_F(ResourcesTest, TextDropsTheByteOrderMarkAndBytesKeepIt) {
  EXPECT_EQ(res_.LoadText("WORDS/EN"), "hello");
  const auto bytes = res_.LoadBytes("WORDS/EN");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "\xEF\xBB\xBFhello");
}

TEST_F(ResourcesTest, MissingResourcesAreNotFoundWithoutALogLine) {
  LogCapture capture;
  // "Levels/1" is only a prefix of real names, "Levels" is a folder, and "Levels/12/deeper" goes
  // below something that is a file.
  for (const char* name : {"Levels/99", "Levels/1", "Levels", "Nope/12", "Levels/12/deeper"}) {
    ResourceError error;
    EXPECT_FALSE(res_.LoadText(name, &error).has_value()) << name;
    EXPECT_EQ(error.code, ResourceError::Code::NotFound) << name;
    EXPECT_NE(error.message.find(name), std::string::npos) << error.message;
    EXPECT_FALSE(res_.Exists(name)) << name;
  }
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ResourcesTest, ListGivesSortedUniqueNamesOfFilesOnly) {
  // a.cs and a.txt collapse into one "a"; .hidden and the folder Sub are left out.
  EXPECT_EQ(res_.List("CustomCode"), (std::vector<std::string>{"10", "2", "a", "b"}));
  // Only the last extension is dropped, so 12.5.txt becomes "12.5" and stays distinct from "12".
  EXPECT_EQ(res_.List("Levels"), (std::vector<std::string>{"12", "12.5", "7", "x"}));
  EXPECT_EQ(res_.List(""), (std::vector<std::string>{"top"}));
  for (const auto& name : res_.List("Levels")) EXPECT_TRUE(res_.Exists("Levels/" + name)) << name;

  ResourceError missing;
  EXPECT_TRUE(res_.List("Nope", &missing).empty());
  EXPECT_EQ(missing.code, ResourceError::Code::NotFound);

  ResourceError refused;
  // This path leads back to the root itself, yet it is refused for its ".." and not judged by
  // where it ends.
  EXPECT_TRUE(res_.List("../res", &refused).empty());
  EXPECT_EQ(refused.code, ResourceError::Code::BadName);
}
