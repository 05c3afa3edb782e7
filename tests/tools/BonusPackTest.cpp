// The shipped bonus pack is what its sources make: the package holds exactly the tool's entries
// (the bonus scenes and the levels drawn from the bonus models), its info.json names its size and
// CRC-32, and every bonus level is a well-formed figure.
#include <gtest/gtest.h>

#include <fstream>

#include "contentpack/BonusPack.h"
#include "engine/core/ContentPackage.h"
#include "engine/core/DownloadCache.h"
#include "engine/ScratchFolder.h"
#include "puzzle/FigureText.h"

namespace fs = std::filesystem;

namespace {

const fs::path kShipped = fs::path(ISOPAINT_SOURCE_ASSETS) / "data/AssetBundles/Linux";

// Binary mode keeps the bytes unchanged for the comparisons. A file that cannot be opened reads as
// an empty string, so it shows up as a difference in content and not as an error of its own.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(BonusPack, TheShippedPackageIsWhatTheToolMakesFromItsSources) {
  std::string error;
  const auto entries = contentpack::BonusEntries(ISOPAINT_CONTENTPACK_SOURCES "/bonus_models.txt",
                                                 ISOPAINT_CONTENTPACK_SOURCES "/scenes", error);
  ASSERT_TRUE(entries) << error;

  enginetest::ScratchFolder dir;
  const engine::PackageContents shipped = engine::ExtractPackage(kShipped / "package", dir / "out");
  ASSERT_TRUE(shipped.ok) << shipped.error;
  // This stops the test on a difference, because the loop below indexes both lists with the same
  // k.
  ASSERT_EQ(shipped.entries.size(), entries->size()) << "rerun isopaint_contentpack";
  for (std::size_t k = 0; k < entries->size(); ++k) {
    SCOPED_TRACE((*entries)[k].name);
    // Order counts as well as content: entry k of the package must be entry k of the tool's list.
    EXPECT_EQ(shipped.entries[k], (*entries)[k].name);
    EXPECT_EQ(ReadAll(dir / "out" / shipped.entries[k]), (*entries)[k].bytes) << "rerun isopaint_contentpack";
  }
  EXPECT_EQ(shipped.scenes, std::vector<std::string>{"scenes/BonusMenu.json"});

  // The checksum and size are taken from the shipped package itself, so info.json has to be
  // written anew whenever the package changes, down to its last byte.
  const std::uint32_t crc = *engine::FileCrc32(kShipped / "package");
  EXPECT_EQ(ReadAll(kShipped / "info.json"), contentpack::InfoJson(fs::file_size(kShipped / "package"), contentpack::kShippedVersion, crc));
}

TEST(BonusPack, EveryBonusLevelIsAWellFormedFigure) {
  std::string error;
  const auto entries = contentpack::BonusEntries(ISOPAINT_CONTENTPACK_SOURCES "/bonus_models.txt",
                                                 ISOPAINT_CONTENTPACK_SOURCES "/scenes", error);
  ASSERT_TRUE(entries) << error;
  int levels = 0;
  for (const auto& e : *entries) {
    if (!e.name.starts_with("resources/Levels/")) continue;
    SCOPED_TRACE(e.name);
    // Level numbers must run without a gap in entry order: the third level entry has to be
    // kFirstBonusLevel + 2. The counter moves on even after a failed check, so one bad level does
    // not shift the names expected of the rest.
    EXPECT_EQ(e.name, "resources/Levels/" + std::to_string(contentpack::kFirstBonusLevel + levels) + ".json");
    const puzzle::LevelText level = puzzle::ReadLevelText(e.bytes);
    EXPECT_EQ(level.status, puzzle::LevelText::Status::Ok) << level.error;
    ++levels;
  }
  EXPECT_EQ(levels, 6) << "the bonus menu has six items";
}
