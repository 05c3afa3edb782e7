// Content packages: a good one unpacks whole; every kind of bad entry refuses the package with a
// line naming it, and nothing is written, inside the folder or outside it.
#include <gtest/gtest.h>

#include "engine/core/ContentPackage.h"
#include "engine/ScratchFolder.h"
#include "engine/ZipFixture.h"

using namespace engine;
using enginetest::ScratchFolder;
using enginetest::WriteZip;
using enginetest::ZipEntry;

namespace {

// Counts whatever the iterator visits, folders as well as files, so even an empty folder left
// behind raises the number. A folder that cannot be opened sets ec, and the result is then 0
// rather than an exception.
std::size_t FilesUnder(const std::filesystem::path& dir) {
  std::size_t n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec))
    ++n;
  return n;
}

}  // namespace

TEST(ContentPackageTest, UnpacksScenesAndResourcesInArchiveOrder) {
  ScratchFolder dir;
  ASSERT_TRUE(WriteZip(dir / "p.zip", {{"scenes/Bonus.json", "{}"},
                                       {"resources/Levels/", ""},
                                       {"resources/Levels/100.json", "level"},
                                       {"scenes/A-2.json", "{\"objects\":[]}"},
                                       {"scenes/not a scene.json", "x"},
                                       {"readme.txt", "hello"}}));
  const PackageContents c = ExtractPackage(dir / "p.zip", dir / "out");
  ASSERT_TRUE(c.ok) << c.error;
  // Bonus comes before A-2 because the archive lists it first; a sorted list would fail here. "not
  // a scene.json" lies in scenes/ but is left out of this list, though it still counts as an entry
  // below.
  EXPECT_EQ(c.scenes, (std::vector<std::string>{"scenes/Bonus.json", "scenes/A-2.json"}));
  EXPECT_EQ(c.entries.size(), 5u);  // files; the folder entry is not one
  EXPECT_EQ(c.totalBytes, 2u + 5u + 14u + 1u + 5u);
  std::ifstream level(dir / "out/resources/Levels/100.json");
  std::string text;
  std::getline(level, text);
  EXPECT_EQ(text, "level");
  EXPECT_EQ(PackageSceneName("scenes/A-2.json"), "A-2");
  // Only a name directly inside scenes/ yields a scene name; a deeper folder or another top folder
  // gives the empty string.
  EXPECT_EQ(PackageSceneName("scenes/sub/B.json"), "");
  EXPECT_EQ(PackageSceneName("resources/B.json"), "");
}

TEST(ContentPackageTest, RefusesEveryBadEntryAndWritesNothing) {
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    std::string line;  // part of the refusal
  };
  const std::string zeros(2u << 20, '\0');  // 2 MiB that deflate to a few KiB: a bomb for a 1 MiB bound
  // The first case puts a valid scene ahead of the climbing name, so an extractor that wrote
  // entries as it met them would leave scenes/ok.json behind. The second goes down two folders and
  // up three, ending one above the output folder.
  const Case cases[] = {
      {"climbing", {{"scenes/ok.json", "{}"}, {"../escaped.txt", "x"}}, "\"../escaped.txt\" refused: the name climbs out"},
      {"climbing inside", {{"resources/a/../../../escaped.txt", "x"}}, "climbs out"},
      {"absolute", {{"/tmp/isopaint-escaped.txt", "x"}}, "absolute path"},
      {"backslash", {{"..\\escaped.txt", "x"}}, "backslash"},
      {"drive", {{"C:escaped.txt", "x"}}, "drive"},
      {"link", {{"resources/link", "/etc/passwd", true}}, "link or a special file"},
      {"twice", {{"a.txt", "1"}, {"a.txt/", ""}}, "listed twice"},
      {"bomb", {{"resources/zeros.bin", zeros}}, "unpacks to more than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    ASSERT_TRUE(WriteZip(dir / "p.zip", c.entries));
    // The output folder sits two levels down, so "../escaped.txt" would land in cache/, still
    // inside the folder that is counted below. The limit, 1u << 20, is the 1048576 quoted in the
    // bomb's line.
    const PackageContents got = ExtractPackage(dir / "p.zip", dir / "cache/out", {.maxTotalBytes = 1u << 20});
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find(c.line), std::string::npos) << got.error;
    EXPECT_TRUE(got.scenes.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "cache/out"));
    EXPECT_EQ(FilesUnder(dir.Path()), 1u) << "only the archive itself";
    // The absolute name points outside the scratch folder, where the count above cannot see it.
    EXPECT_FALSE(std::filesystem::exists("/tmp/isopaint-escaped.txt"));
  }
}

TEST(ContentPackageTest, RefusesWhatIsNoArchiveAndTooManyEntries) {
  ScratchFolder dir;
  // The junk opens with the signature of a zip's local file header, so a look at the first four
  // bytes is not enough to refuse it.
  dir.Write("junk.zip", "PK\x03\x04 this is not a zip at all");
  PackageContents got = ExtractPackage(dir / "junk.zip", dir / "out");
  EXPECT_FALSE(got.ok);
  EXPECT_NE(got.error.find("not a readable zip archive"), std::string::npos) << got.error;

  ASSERT_TRUE(WriteZip(dir / "many.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}}));
  got = ExtractPackage(dir / "many.zip", dir / "out", {.maxEntries = 2});
  EXPECT_FALSE(got.ok);
  EXPECT_NE(got.error.find("3 entries, more than 2"), std::string::npos) << got.error;
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
