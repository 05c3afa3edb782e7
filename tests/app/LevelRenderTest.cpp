// `isopaint level render`: the preview of a level's figure, drawn as the game's preview generator
// builds it, with its one-cell border.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/LevelCommand.h"
#include "app/Options.h"
#include "engine/ScratchFolder.h"
#include "engine/render/Texture.h"

namespace {

using enginetest::ScratchFolder;

// Pixels of each colour of the preview scene's palette (exact matches: flat, unblended fills).
std::map<std::string, int> CountShades(const engine::Image& image) {
  const std::map<uint32_t, std::string> palette = {
      {0xF3EADA, "top"}, {0xC08A5B, "left"}, {0x705E9C, "right"}, {0x2B323D, "clear"}};
  std::map<std::string, int> counts;
  for (std::size_t k = 0; k + 3 < image.rgba.size(); k += 4) {
    const uint32_t rgb = uint32_t(image.rgba[k]) << 16 | uint32_t(image.rgba[k + 1]) << 8 | image.rgba[k + 2];
    if (auto it = palette.find(rgb); it != palette.end()) ++counts[it->second];
  }
  return counts;
}

TEST(LevelRender, DrawsTheFigureInItsThreeShadesInsideABorder) {
  ScratchFolder out;
  app::Options options;
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  const std::string png = (out / "1.png").string();
  ASSERT_EQ(app::RunLevelCommand({"render", "1", "--png", png}, options), 0);
  std::string error;
  const auto image = engine::LoadPng(png, &error);
  ASSERT_TRUE(image) << error;

  // Level 1 is one cube: two cells of each shade, so the three shades cover about the same area,
  // and the border of clear cells around it covers more than the cube itself.
  const auto counts = CountShades(*image);
  for (const char* shade : {"top", "left", "right"}) {
    ASSERT_GT(counts.count(shade), 0u) << shade << " is not drawn";
    EXPECT_NEAR(counts.at(shade), counts.at("top"), counts.at("top") * 0.1) << shade;
  }
  EXPECT_GT(counts.count("clear") ? counts.at("clear") : 0, counts.at("top") * 3);
}

TEST(LevelRender, RefusesMissingLevelsAndAMissingOutput) {
  ScratchFolder out;
  app::Options options;
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  EXPECT_EQ(app::RunLevelCommand({"render", "9999", "--png", (out / "x.png").string()}, options), 1);
  EXPECT_EQ(app::RunLevelCommand({"render", "1"}, options), 2);
  EXPECT_EQ(app::RunLevelCommand({"render", "0", "--png", (out / "x.png").string()}, options), 2);  // numbered from 1
}

// What level check rejects is not drawn as if it were a level: a figure whose directions break the
// grid's alternation, one wider than the grid.
TEST(LevelRender, RefusesWhatLevelCheckRejects) {
  ScratchFolder out;
  app::Options options;
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  for (const char* file : {"not_alternating.json", "too_wide.json"}) {
    const std::string png = (out / "x.png").string();
    testing::internal::CaptureStderr();
    const int code = app::RunLevelCommand({"render", std::string(ISOPAINT_TEST_DIR) + "/puzzle/fixtures/" + file, "--png", png}, options);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << file;
    EXPECT_NE(err.find("fails level check"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(png)) << file;
  }
}

}  // namespace
