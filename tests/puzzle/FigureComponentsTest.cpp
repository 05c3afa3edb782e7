// Figure extraction over a playing grid, and the components that load, save and preview figures.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/ScratchFolder.h"
#include "puzzle/CreateCurrentFigure.h"
#include "puzzle/FigureExtraction.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/LoadFigure.h"
#include "puzzle/SaveFigure.h"
#include "PuzzleFixture.h"

using puzzle::Face;
using Direction = puzzle::Triangle::Direction;

namespace {

// Checks how a painted region of the grid becomes a figure, and how figures are compared, loaded
// from level files, saved as text and previewed. The fixture owns an engine and a test grid and
// hands the grid to the extractor, which later reads the cells' current materials. LevelFiles adds
// a scratch resource folder and a loader that uses the grid's own material objects, because
// figures are compared by material identity. The save test closes the loop: painted cells are
// extracted, written as text, loaded again and compared with a fresh extraction.
class FigureGrid : public ::testing::Test {
 protected:
  engine::Engine engine;
  puzzletest::TestGrid grid{engine};
  puzzle::FigureToMatrix* toMatrix = nullptr;

  void SetUp() override {
    toMatrix = engine.CreateObject("Logic")->AddComponent<puzzle::FigureToMatrix>();
    toMatrix->clearMaterial = grid.materials.clear;
    toMatrix->SetMatrix(grid.Ref());
  }

  // An L-shaped piece at top-left (line, column): 2 lines x 3 columns, two cells left clear.
  void PaintPiece(int line, int column) const {
    grid.Paint(line, column, Face::Top);
    grid.Paint(line, column + 1, Face::Left);
    grid.Paint(line, column + 2, Face::Right);
    grid.Paint(line + 1, column + 2, Face::Top);
  }
};

}  // namespace

TEST_F(FigureGrid, ExtractsTheBoundingBoxWithItsClearCells) {
  PaintPiece(3, 5);
  EXPECT_EQ(toMatrix->GetTop(), 3);
  EXPECT_EQ(toMatrix->GetBottom(), 4);
  EXPECT_EQ(toMatrix->GetLeft(), 5);
  EXPECT_EQ(toMatrix->GetRight(), 7);

  const puzzle::TriangleList figure = toMatrix->GetMatrixFigure();
  ASSERT_EQ(figure.size(), 6u);
  const auto& m = grid.materials;
  // The box is read line by line, so the two unpainted cells of the second line come out as clear
  // entries and are not left out.
  const std::vector<engine::MaterialRef> want = {m.top, m.left, m.right, m.clear, m.clear, m.top};
  for (std::size_t k = 0; k < figure.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(figure[k].i, static_cast<int>(k) / 3);
    EXPECT_EQ(figure[k].j, static_cast<int>(k) % 3);
    EXPECT_EQ(figure[k].material, want[k]);
    EXPECT_EQ(figure[k].direction, grid.Direction(3 + figure[k].i, 5 + figure[k].j));
  }
}

TEST_F(FigureGrid, SameShapeOneColumnOverExtractsWithReversedDirectionsAndIsAnotherFigure) {
  PaintPiece(3, 5);
  const puzzle::TriangleList here = toMatrix->GetMatrixFigure();
  // Without this wipe the first piece would still be on the grid and the bounds would enclose
  // both.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) grid.Paint(i, j, Face::Clear);
  PaintPiece(3, 6);
  const puzzle::TriangleList there = toMatrix->GetMatrixFigure();

  ASSERT_EQ(here.size(), there.size());
  EXPECT_FALSE(puzzle::SameFigure(here, there));
  // Directions alternate along a line, so a shift by one column reverses each of them: cell (3, 5)
  // gives 38, an even sum, and cell (3, 6) gives 39, an odd one.
  for (std::size_t k = 0; k < here.size(); ++k) EXPECT_EQ(there[k].direction, puzzle::Reversed(here[k].direction));
}

TEST_F(FigureGrid, NothingPaintedGivesEmptyFigureAndOpenBounds) {
  grid.Material(2, 2) = puzzletest::MakeMaterial("clear look-alike");  // identity, not looks, decides
  EXPECT_EQ(toMatrix->GetMatrixFigure().size(), 1u);
  grid.Paint(2, 2, Face::Clear);
  EXPECT_TRUE(toMatrix->GetMatrixFigure().empty());
  // With no painted cell the minimum bounds stay at the largest int and the maximum bounds at the
  // smallest, so left > right marks an empty figure.
  EXPECT_EQ(toMatrix->GetLeft(), INT_MAX);
  EXPECT_EQ(toMatrix->GetTop(), INT_MAX);
  EXPECT_EQ(toMatrix->GetRight(), INT_MIN);
  EXPECT_EQ(toMatrix->GetBottom(), INT_MIN);
}

TEST(FigureComparison, ComparesPositionsDirectionsAndMaterialIdentity) {
  // Both materials carry the same name, so the comparison can tell them apart by identity alone.
  const auto a = puzzletest::MakeMaterial("a"), b = puzzletest::MakeMaterial("a");
  const puzzle::TriangleList base = {{0, 0, Direction::Left, a}, {0, 1, Direction::Right, b}};
  EXPECT_TRUE(puzzle::SameFigure(base, {{0, 0, Direction::Left, a}, {0, 1, Direction::Right, b}}));
  // Each refused figure differs from the base in one respect: first the directions, then the
  // second material, then the second position, and last the length.
  EXPECT_FALSE(puzzle::SameFigure(base, {{0, 0, Direction::Right, a}, {0, 1, Direction::Left, b}}));
  EXPECT_FALSE(puzzle::SameFigure(base, {{0, 0, Direction::Left, a}, {0, 1, Direction::Right, a}}));
  EXPECT_FALSE(puzzle::SameFigure(base, {{0, 0, Direction::Left, a}, {1, 0, Direction::Right, b}}));
  EXPECT_FALSE(puzzle::SameFigure(base, {{0, 0, Direction::Left, a}}));
  EXPECT_TRUE(puzzle::SameFigure({}, {}));
}

// A level folder of its own, and a loader wired to the grid's materials.
class LevelFiles : public FigureGrid {
 protected:
  enginetest::ScratchFolder folder;
  puzzle::LoadFigure* loader = nullptr;
  std::vector<std::size_t> raised;  // sizes of the lists loadFigureEvent carried

  void SetUp() override {
    // The base SetUp must run first, since the loader below is given the materials of its grid.
    FigureGrid::SetUp();
    // Level paths now resolve inside the scratch folder, so a test sees just the levels it writes
    // itself.
    engine.SetResources(std::make_unique<engine::Resources>(folder.Path()));
    loader = engine.CreateObject("Loader")->AddComponent<puzzle::LoadFigure>();
    loader->topMaterial = grid.materials.top;
    loader->leftMaterial = grid.materials.left;
    loader->rightMaterial = grid.materials.right;
    loader->clearMaterial = grid.materials.clear;
    loader->loadFigureEvent.Connect([this](const puzzle::TriangleList& list) { raised.push_back(list.size()); });
  }
};

TEST_F(LevelFiles, LoadMapsFacesToTheSharedMaterialsAndRaisesOnce) {
  // The second entry's "q" is no known face and takes the face before it, top; that is why entries
  // 0 and 1 are expected to share one material.
  folder.Write("Levels/4.json", R"({"item":{"i":0,"j":0,"d":"l","f":"t"},"item":{"i":0,"j":1,"d":"r","f":"q"},)"
                                R"("item":{"i":0,"j":2,"d":"l","f":"c"}})");
  enginetest::LogCapture log;
  const puzzle::TriangleList* figure = loader->Load(4);
  ASSERT_NE(figure, nullptr);
  ASSERT_EQ(figure->size(), 3u);
  EXPECT_EQ((*figure)[0].material, grid.materials.top);
  EXPECT_EQ((*figure)[1].material, grid.materials.top);
  EXPECT_EQ((*figure)[2].material, grid.materials.clear);
  EXPECT_EQ((*figure)[0].direction, Direction::Left);
  // Load returns the address of the loader's own list, not a copy, so a later successful load
  // changes what this pointer shows.
  EXPECT_EQ(&loader->GetDataFigure(), figure);
  EXPECT_EQ(raised, (std::vector<std::size_t>{3}));
  EXPECT_EQ(log.Of(engine::LogType::Log),
            (std::vector<std::string>{R"({"item":{"i":0,"j":0,"d":"l","f":"t"},"item":{"i":0,"j":1,"d":"r","f":"q"},)"
                                      R"("item":{"i":0,"j":2,"d":"l","f":"c"}})"}));
}

// There is no earlier known face to repeat, so the entry is kept with a null material, and code
// that uses the figure has to expect that.
TEST_F(LevelFiles, UnknownFirstMaterialGivesNoMaterial) {
  folder.Write("Levels/5.json", R"([{"i":0,"j":0,"d":"l","f":"?"}])");
  const auto* figure = loader->Load(5);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ((*figure)[0].material, nullptr);
}

// Both cases return null without raising the event, but just the missing resource is worth a
// warning.
TEST_F(LevelFiles, EmptyOrMissingLevelLoadsNothing) {
  folder.Write("Levels/6.json", "");
  enginetest::LogCapture log;
  EXPECT_EQ(loader->Load(6), nullptr);
  EXPECT_TRUE(log.Lines().empty());  // an empty level is a level without a figure
  EXPECT_EQ(loader->Load(7), nullptr);
  EXPECT_EQ(log.Of(engine::LogType::Warning), (std::vector<std::string>{"LoadFigure: no level resource Levels/7"}));
  EXPECT_TRUE(loader->GetDataFigure().empty());
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

TEST_F(LevelFiles, MalformedLevelLogsOneErrorNamingItAndKeepsTheFigure) {
  folder.Write("Levels/1.json", R"([{"i":0,"j":0,"d":"l","f":"t"}])");
  ASSERT_NE(loader->Load(1), nullptr);
  // In the last two texts entry 0 is good and entry 1 is bad, which shows that a fault late in the
  // text does not leave a partly replaced figure.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"{\"item\":", "not JSON"},
      {R"([{"i":0,"j":0,"d":"l","f":"t"},{"i":0,"j":1,"d":"r"}])", "entry 1 has no member \"f\""},
      {R"([{"i":0,"j":0,"d":"l","f":"t"},"item"])", "entry 1 is not an object"},
  };
  for (const auto& [text, why] : bad) {
    SCOPED_TRACE(text);
    folder.Write("Levels/12.json", text);
    enginetest::LogCapture log;
    EXPECT_EQ(loader->Load(12), nullptr);
    const auto errors = log.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Levels/12"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(why), std::string::npos) << errors[0];
    EXPECT_EQ(loader->GetDataFigure().size(), 1u);  // the level loaded before stays whole
  }
  // The single event comes from the good load at the top; the failed loads raised none.
  EXPECT_EQ(raised, (std::vector<std::size_t>{1}));
}

TEST_F(LevelFiles, ASecondLoadReplacesTheFigure) {
  folder.Write("Levels/1.json", R"([{"i":0,"j":0,"d":"l","f":"t"},{"i":0,"j":1,"d":"r","f":"t"}])");
  folder.Write("Levels/2.json", R"([{"i":0,"j":0,"d":"r","f":"l"}])");
  ASSERT_NE(loader->Load(1), nullptr);
  ASSERT_NE(loader->Load(2), nullptr);
  ASSERT_EQ(loader->GetDataFigure().size(), 1u);
  EXPECT_EQ(loader->GetDataFigure()[0].material, grid.materials.left);
}

TEST_F(LevelFiles, SavedFigureLoadsBackAndMatchesThePaintedOne) {
  auto* saver = engine.CreateObject("Saver")->AddComponent<puzzle::SaveFigure>();
  saver->figureToMatrix = toMatrix;
  saver->topMaterial = grid.materials.top;
  saver->leftMaterial = grid.materials.left;
  saver->rightMaterial = grid.materials.right;
  saver->clearMaterial = grid.materials.clear;
  std::vector<std::string> texts;
  saver->saveEvent.Connect([&texts](const std::string& text) { texts.push_back(text); });

  // The first save runs on an unpainted grid and still raises the event, with "null" as its text.
  saver->Save();
  grid.Paint(7, 1, Face::Left);
  saver->Save();
  PaintPiece(2, 3);
  grid.Material(5, 5) = puzzletest::MakeMaterial("stray");  // no face of its own: written as clear
  saver->Save();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "null");
  EXPECT_EQ(texts[1], R"({"item":{"i":0,"j":0,"d":"r","f":"l"}})");  // cell (7, 1) is Right: 7 * 11 + 1 is even

  folder.Write("Levels/9.json", texts[2]);
  const auto* loaded = loader->Load(9);
  ASSERT_NE(loaded, nullptr);
  puzzle::TriangleList painted = toMatrix->GetMatrixFigure();
  ASSERT_EQ(loaded->size(), painted.size());
  // The extraction still holds the stray material while the text stored it as clear, so it is
  // swapped here before the figures are compared.
  for (auto& item : painted)
    if (item.material->name == "stray") item.material = grid.materials.clear;
  EXPECT_TRUE(puzzle::SameFigure(*loaded, painted));
  for (std::size_t k = 0; k < painted.size(); ++k) EXPECT_EQ((*loaded)[k].direction, painted[k].direction);
}

namespace {

// Stands in for the preview generator: two containers, one cell per figure entry in each.
class FakePreview : public puzzle::IPreviewGenerator {
 public:
  std::vector<engine::GameObject*> containers;
  std::vector<std::size_t> built;
  std::vector<engine::GameObject*> PreviewContainers() const override { return containers; }
  void Create(const puzzle::TriangleList& figure) override {
    built.push_back(figure.size());
    // Cells are added without removing old ones, so a caller that forgets to empty the containers
    // shows up as too many children.
    for (auto* c : containers)
      for (std::size_t k = 0; k < figure.size(); ++k) engine().CreateObject("Triangle", c);
  }
};

}  // namespace

TEST_F(FigureGrid, PaintedFigurePreviewRebuildsFromEmptyContainers) {
  auto* previewObject = engine.CreateObject("Preview");
  auto* preview = previewObject->AddComponent<FakePreview>();
  preview->containers = {engine.CreateObject("GridA", previewObject), engine.CreateObject("GridB", previewObject)};
  auto* current = engine.CreateObject("Current")->AddComponent<puzzle::CreateCurrentFigure>();
  current->figureToaMatrix = toMatrix;
  current->gridPreviewGeneration = preview;

  // Leftover children make the first Create prove that it empties the containers even when there
  // is no figure to build.
  for (auto* c : preview->containers)
    for (int k = 0; k < 3; ++k) engine.CreateObject("Old", c);
  current->Create();  // nothing painted: containers emptied, nothing built
  EXPECT_TRUE(preview->built.empty());
  for (auto* c : preview->containers) EXPECT_TRUE(c->children().empty());

  PaintPiece(0, 0);
  current->Create();
  current->Create();
  EXPECT_EQ(preview->built, (std::vector<std::size_t>{6, 6}));
  // Two builds of 6 cells leave 6 and not 12, so Create clears the containers before it builds.
  for (auto* c : preview->containers) EXPECT_EQ(c->children().size(), 6u);

  current->Clear();
  // The cells leave their parents at once, although the objects themselves live until the end of
  // the frame.
  for (auto* c : preview->containers) EXPECT_TRUE(c->children().empty());
  engine.Step();  // the removed cells are destroyed at the end of the frame
  // The sum is 105: 100 grid cells and five others. A higher count would mean that removed preview
  // cells were detached but not destroyed.
  EXPECT_EQ(engine.objectCount(), 100u + 1 + 3 + 1);  // grid, Logic, preview and its 2 containers, Current
}
