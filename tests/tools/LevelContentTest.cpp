// The shipped levels: good level texts that fit the grid, and exactly what the models file makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/VoxelFigure.h"
#include "puzzle/FigureText.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path LevelFile(int n) { return fs::path(ISOPAINT_SOURCE_ASSETS) / "resources" / "Levels" / (std::to_string(n) + ".json"); }

// Levels 1, 2, ... up to the first missing file.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> texts;
  while (const auto text = ReadFile(LevelFile(static_cast<int>(texts.size()) + 1))) texts.push_back(*text);
  return texts;
}

int Painted(const std::vector<puzzle::FigureEntry>& entries) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                         [](const puzzle::FigureEntry& e) { return e.face != puzzle::Face::Clear; }));
}

}  // namespace

TEST(LevelContent, EveryShippedLevelIsAGoodFigureThatFitsTheGrid) {
  const auto texts = ShippedLevels();
  ASSERT_GE(texts.size(), 120u);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    SCOPED_TRACE("level " + std::to_string(k + 1));
    const auto level = puzzle::ReadLevelText(texts[k]);
    ASSERT_EQ(level.status, puzzle::LevelText::Status::Ok) << level.error;
    for (const auto& f : puzzle::CheckLevelText(texts[k])) ADD_FAILURE() << f.index << ": " << f.message;

    levelgen::Figure figure{level.entries.back().i + 1, level.entries.back().j + 1, level.entries};
    EXPECT_TRUE(levelgen::FitsPlayingGrid(figure)) << figure.lines << "x" << figure.columns;
    for (const auto face : {puzzle::Face::Top, puzzle::Face::Left, puzzle::Face::Right})
      EXPECT_TRUE(std::any_of(level.entries.begin(), level.entries.end(),
                              [face](const puzzle::FigureEntry& e) { return e.face == face; }))
          << "a shade is missing";
  }
}

TEST(LevelContent, TheModelsFileReproducesEveryShippedLevelExactly) {
  const auto models = ReadFile(ISOPAINT_LEVELGEN_MODELS);
  ASSERT_TRUE(models);
  const auto file = levelgen::ReadModels(*models);
  ASSERT_EQ(file.error, "");
  const auto generated = levelgen::GenerateLevels(file.models);
  for (const auto& e : generated.errors) ADD_FAILURE() << e;

  const auto texts = ShippedLevels();
  ASSERT_EQ(generated.levels.size(), texts.size()) << "a level file without a model, or a model without a file";
  for (std::size_t k = 0; k < texts.size(); ++k)
    EXPECT_EQ(generated.levels[k].text, texts[k]) << "level " << k + 1 << " (" << generated.levels[k].name
                                                  << ") differs from what the models file makes";
  // The tutorial's cell lists are written for level 1's single cube.
  ASSERT_FALSE(generated.levels.empty());
  EXPECT_EQ(generated.levels[0].cubes, 1);
}

// From one level to the next the figure never gets easier by more than a small step (painted cells,
// visible cube faces), and the pages of twelve fill up with no lone level on the last one.
TEST(LevelContent, DifficultyRisesSteadilyOverFullPages) {
  const auto models = ReadFile(ISOPAINT_LEVELGEN_MODELS);
  ASSERT_TRUE(models);
  const auto generated = levelgen::GenerateLevels(levelgen::ReadModels(*models).models);
  ASSERT_EQ(generated.levels.size() % levelgen::kLevelsPerPage, 0u) << "the last page is not full";
  for (const auto& fault : levelgen::CurveFaults(generated.levels)) ADD_FAILURE() << fault;
  EXPECT_GT(generated.levels.back().cells, 3 * generated.levels.front().cells);
}

// The curve check itself: a drop beyond the step is named, a small one passes.
TEST(LevelContent, ACurveThatDropsIsNamed) {
  auto level = [](int n, int cells, int faces) {
    levelgen::Level l;
    l.number = n, l.name = "L" + std::to_string(n), l.cells = cells, l.faces = faces;
    return l;
  };
  EXPECT_TRUE(levelgen::CurveFaults({level(1, 20, 10), level(2, 16, 9), level(3, 22, 11)}).empty());
  const auto cells = levelgen::CurveFaults({level(1, 20, 10), level(2, 15, 10)});
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_NE(cells[0].find("level 2 \"L2\": 15 cells after 20"), std::string::npos) << cells[0];
  const auto faces = levelgen::CurveFaults({level(1, 20, 10), level(2, 20, 8)});
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NE(faces[0].find("8 faces after 10"), std::string::npos) << faces[0];
}

TEST(LevelContent, PagesOfTwelveGetHarder) {
  const auto texts = ShippedLevels();
  std::vector<double> mean;  // painted cells per level, page by page
  for (std::size_t first = 0; first + 12 <= texts.size(); first += 12) {
    int cells = 0;
    for (std::size_t k = first; k < first + 12; ++k) cells += Painted(puzzle::ReadLevelText(texts[k]).entries);
    mean.push_back(cells / 12.0);
  }
  ASSERT_GE(mean.size(), 4u);
  for (std::size_t p = 1; p < mean.size(); ++p) EXPECT_GT(mean[p], mean[p - 1]) << "page " << p + 1;
}
