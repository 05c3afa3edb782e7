// The level generator: cubes drawn on the triangle lattice, the models file, the fit check.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "levelgen/VoxelFigure.h"

using levelgen::Cell;
using levelgen::DrawCubes;
using levelgen::Figure;
using levelgen::Voxel;
using puzzle::Face;
using puzzle::FigureEntry;
using Direction = puzzle::Triangle::Direction;

namespace {

// The figure as rows of 't', 'l', 'r' and '.' (clear), one string per line.
std::vector<std::string> Picture(const Figure& f) {
  // Cells start as '?', which no expected picture contains, so a cell without an entry shows up as
  // a mismatch and does not pass as clear.
  std::vector<std::string> rows(static_cast<std::size_t>(f.lines), std::string(static_cast<std::size_t>(f.columns), '?'));
  for (const auto& e : f.entries)
    rows[static_cast<std::size_t>(e.i)][static_cast<std::size_t>(e.j)] =
        e.face == Face::Top ? 't' : e.face == Face::Left ? 'l' : e.face == Face::Right ? 'r' : '.';
  return rows;
}

// A point on screen with y pointing up, so lattice lines further down have smaller y values.
struct P {
  double x, y;
};

// Where the game draws a lattice cell: the built-in triangle mesh, turned a half for Left, in a
// cell of √3/2 x 1/2 (y up, lines going down).
std::vector<P> CellTriangle(Cell c) {
  const auto mesh = engine::Mesh::Builtin("triangle");
  const double w = std::sqrt(3.0) / 2;
  // A factor of −1 on both coordinates is a half turn about the cell's centre. Cell (2, 1) has its
  // centre at (√3/2, −1).
  const double turn = levelgen::LatticeDirection(c) == Direction::Right ? 1 : -1;
  std::vector<P> out;
  for (const auto& v : mesh->vertices) out.push_back({c.j * w + turn * v.x, -0.5 * c.i + turn * v.y});
  return out;
}

// Isometric view along (1, 1, 1) with the cube edges one unit long on screen; the offset puts
// voxel (0, 0, 0)'s top-left cell at lattice cell (0, 0).
P Project(double x, double y, double z) {
  // One step along x moves a point by (w, −1/2), along y by (−w, −1/2) and along z by (0, 1), each
  // of length one. A step along (1, 1, 1) adds up to nothing, which is why a cube can hide another
  // completely.
  const double w = std::sqrt(3.0) / 2;
  return {(x - y) * w + w / 2, z - (x + y) / 2 - 0.5};
}

// The four corners of the face of the cube at `v` that a shade stands for.
std::vector<P> FaceCorners(Voxel v, Face face) {
  std::vector<P> out;
  // The two bits a and b walk over the corners of a unit square. The third coordinate is fixed at
  // the +1 side, because only those three faces look towards the viewer.
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) {
      if (face == Face::Top) out.push_back(Project(v.x + a, v.y + b, v.z + 1));
      if (face == Face::Left) out.push_back(Project(v.x + a, v.y + 1, v.z + b));  // faces +y
      if (face == Face::Right) out.push_back(Project(v.x + 1, v.y + a, v.z + b)); // faces +x
    }
  return out;
}

// The tolerance absorbs the rounding that comes with √3/2; it is tiny next to an edge of length
// one.
bool Near(P a, P b) { return std::abs(a.x - b.x) < 1e-5 && std::abs(a.y - b.y) < 1e-5; }

}  // namespace

TEST(CubeProjection, EachCellIsHalfOfTheCubeFaceItIsShadedAs) {
  // Negative coordinates are included so that the mapping to cells is also checked on the far side
  // of the origin.
  for (const Voxel v : {Voxel{0, 0, 0}, Voxel{1, 0, 0}, Voxel{0, 1, 0}, Voxel{0, 0, 1}, Voxel{3, -2, 5}, Voxel{-4, 7, -1}}) {
    SCOPED_TRACE(std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z));
    const auto cells = levelgen::CubeCells(v);
    // Three visible faces with two triangles each.
    ASSERT_EQ(cells.size(), 6u);
    std::map<Face, std::vector<Cell>> byFace;
    for (const auto& c : cells) {
      byFace[c.face].push_back(c.cell);
      const auto corners = FaceCorners(v, c.face);
      for (const P& vertex : CellTriangle(c.cell)) {
        // Every vertex of the cell has to coincide with a corner of the face; lying on an edge or
        // inside the face is not enough.
        bool onCorner = false;
        for (const P& corner : corners) onCorner = onCorner || Near(vertex, corner);
        EXPECT_TRUE(onCorner) << "cell " << c.cell.i << "," << c.cell.j << " leaves its face";
      }
    }
    // Two different lattice triangles inside one parallelogram with corners for vertices are
    // its two halves: the face is covered exactly.
    for (const Face f : {Face::Top, Face::Left, Face::Right}) {
      // Fatal, because the next line reads both elements.
      ASSERT_EQ(byFace[f].size(), 2u);
      EXPECT_FALSE(byFace[f][0] == byFace[f][1]);
    }
  }
}

TEST(CubeProjection, OneCubeAnywhereDrawsTheSameHexagon) {
  const std::vector<FigureEntry> want = {
      {0, 0, Direction::Left, Face::Top},  {0, 1, Direction::Right, Face::Top},
      {1, 0, Direction::Right, Face::Left}, {1, 1, Direction::Left, Face::Right},
      {2, 0, Direction::Left, Face::Left},  {2, 1, Direction::Right, Face::Right},
  };
  // Moving a cube by (x, y, z) shifts its cells by x + y − 2z lines and x − y columns; {2, 5, 1}
  // gives 5 lines down and 3 columns left. The sum of both shifts is 2(x − z), always even, so
  // directions do not change, and DrawCubes moves the drawing back to (0, 0).
  for (const Voxel v : {Voxel{0, 0, 0}, Voxel{2, 5, 1}, Voxel{-3, 0, 4}, Voxel{1, 1, 1}}) {
    const Figure f = DrawCubes({v});
    EXPECT_EQ(f.lines, 3);
    EXPECT_EQ(f.columns, 2);
    EXPECT_EQ(f.entries, want) << v.x << " " << v.y << " " << v.z;
  }
}

TEST(CubeProjection, NeighbouringCubesShareEdgesAndHideFacesBehind) {
  struct Case {
    const char* what;
    std::vector<Voxel> cubes;
    std::vector<std::string> picture;
  };
  // In "along x" the second cube lies one line and one column further on. Its top takes cell (1,
  // 1) and its left face cell (2, 1), the two cells where the first cube's right face would have
  // been. A cube stacked on top moves up two lines, so two of them need 3 + 2 = 5 lines. Listing
  // the front cube first must not matter: depth decides, not list order.
  const std::vector<Case> cases = {
      {"along x", {{0, 0, 0}, {1, 0, 0}}, {"tt.", "ltt", "llr", ".lr"}},
      {"along y", {{0, 0, 0}, {0, 1, 0}}, {".tt", "ttr", "lrr", "lr."}},
      {"stacked", {{0, 0, 0}, {0, 0, 1}}, {"tt", "lr", "lr", "lr", "lr"}},
      {"listed front first", {{0, 0, 1}, {0, 0, 0}}, {"tt", "lr", "lr", "lr", "lr"}},
      {"a duplicate counts once", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {"tt.", "ltt", "llr", ".lr"}},
      // The cube behind along the view direction is hidden entirely.
      {"behind another", {{1, 1, 1}, {0, 0, 0}}, {"tt", "lr", "lr"}},
      // Three cubes around a hidden corner with one on top: level 3's hand-made drawing.
      {"corner stack", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {".tt.", ".lr.", ".lr.", "tttt", "lrlr", "lrlr"}},
      // A gap two cubes wide under a lintel stays clear.
      {"arch", {{0, 0, 0}, {3, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}},
       {"tt...", "ltt..", "lltt.", "llltt", "lrllr", "...lr", "...lr", "...lr"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Picture(DrawCubes(c.cubes)), c.picture);
  }
}

TEST(CubeProjection, EntriesKeepTheGridsAlternation) {
  // The cubes are spread out to leave gaps: the drawing is 7 x 7, and four cubes paint at most 24
  // of its 49 cells. Clear cells need entries too, with the direction their position demands.
  const Figure f = DrawCubes({{0, 0, 0}, {2, 0, 0}, {0, 3, 1}, {1, 1, 2}});
  ASSERT_EQ(f.entries.size(), static_cast<std::size_t>(f.lines * f.columns));
  for (const auto& e : f.entries) {
    const bool sameAsFirst = (e.i + e.j) % 2 == 0;
    EXPECT_EQ(e.direction == f.entries[0].direction, sameAsFirst) << e.i << "," << e.j;
  }
  // The written text also has to pass the check that level files go through.
  EXPECT_TRUE(puzzle::CheckLevelText(puzzle::WriteFigureText(f.entries)).empty());
}

TEST(PlayingGridFit, NeedsRoomAndAPlacementWithMatchingOrientations) {
  // Builds a fully painted figure of the given size, with directions alternating from the first
  // cell, so that only size and orientation decide the fit.
  auto figure = [](int lines, int columns, Direction first) {
    Figure f{lines, columns, {}};
    for (int i = 0; i < lines; ++i)
      for (int j = 0; j < columns; ++j)
        f.entries.push_back({i, j, (i + j) % 2 == 0 ? first : puzzle::Reversed(first), Face::Top});
    return f;
  };
  struct Case {
    int lines, columns;
    Direction first;
    bool fits;
  };
  // A smaller figure can shift by one cell to match the grid: 10x9 starting Left fits one column
  // in, where the grid is Left too. At 10x10 there is no room to shift, and 11 in either direction
  // is too many.
  const std::vector<Case> cases = {
      {3, 2, Direction::Left, true},   {10, 9, Direction::Left, true}, {9, 10, Direction::Left, true},
      {10, 10, Direction::Right, true},
      // The grid's top-left cell is Right, so a full-size figure must start Right too.
      {10, 10, Direction::Left, false}, {11, 2, Direction::Right, false}, {2, 11, Direction::Left, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(levelgen::FitsPlayingGrid(figure(c.lines, c.columns, c.first)), c.fits) << c.lines << "x" << c.columns;
  // An empty figure counts as not fitting.
  EXPECT_FALSE(levelgen::FitsPlayingGrid(Figure{}));
}

TEST(ModelFile, ReadsCubesAndLayerMaps) {
  // In a layer map the column is x and the row is y, and rows start again at 0 with each layer.
  // Indentation is dropped before columns are counted, so "  .X" means x = 1, y = 1.
  const auto file = levelgen::ReadModels(
      "# a comment\n"
      "model Two words\n"
      "cube 1 -2 3\n"
      "\n"
      "model Layers\n"
      "  layer 0\n"
      "  X.X\n"
      "  .X\n"
      "layer 2\n"
      "X\n");
  ASSERT_EQ(file.error, "");
  ASSERT_EQ(file.models.size(), 2u);
  EXPECT_EQ(file.models[0].name, "Two words");
  // Comment lines count towards line numbers.
  EXPECT_EQ(file.models[0].line, 2);
  EXPECT_EQ(file.models[0].cubes, (std::vector<Voxel>{{1, -2, 3}}));
  EXPECT_EQ(file.models[1].name, "Layers");
  EXPECT_EQ(file.models[1].cubes, (std::vector<Voxel>{{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 0, 2}}));
}

TEST(ModelFile, ReportsTheFirstFaultWithItsLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "line 0: no models"},
      {"cube 0 0 0\n", "line 1: \"cube\" before the first model"},
      {"model A\n", "line 1: model \"A\" has no cubes"},
      {"model A\nmodel B\ncube 0 0 0\n", "line 1: model \"A\" has no cubes"},
      {"model\n", "line 1: a model needs a name"},
      {"model A\ncube 1 2\n", "line 2: \"cube\" takes three integers x y z"},
      {"model A\ncube 1 2 z\n", "line 2: \"cube\" takes three integers x y z"},
      {"model A\nlayer\n", "line 2: \"layer\" takes one integer z"},
      {"model A\nX\n", "line 2: a map row outside a layer"},
      {"model A\nlayer 0\nX\ncube 0 0 1\nX\n", "line 5: a map row outside a layer"},
      {"model A\nlayer 0\nX.o\n", "line 3: a map row holds only '.' (empty) and 'X' (cube)"},
      {"model A\nstack 0 0 0\n", "line 2: unknown keyword \"stack\" (model, cube, layer)"},
  };
  for (const auto& [text, want] : cases) {
    const auto file = levelgen::ReadModels(text);
    EXPECT_EQ(file.error, want) << text;
    // A fault anywhere leaves no models at all, not even those read before it.
    EXPECT_TRUE(file.models.empty()) << text;
  }
}

TEST(GenerateLevels, RefusesAModelWhoseDrawingDoesNotFit) {
  // One cube needs 3 lines and each cube stacked on it adds 2: four cubes make 9 lines and fit,
  // five make 11 and do not.
  const auto file = levelgen::ReadModels(
      "model Fits\ncube 0 0 0\n"
      "model Too tall\nlayer 0\nX\nlayer 1\nX\nlayer 2\nX\nlayer 3\nX\nlayer 4\nX\n"  // 11 lines
      "model Too wide\nlayer 0\nXXXXXXXXX\n"                                         // 9 + 2 columns
      "model Tallest\ncube 0 0 0\ncube 0 0 1\ncube 0 0 2\ncube 0 0 3\n");             // 9 lines
  ASSERT_EQ(file.error, "");
  const auto out = levelgen::GenerateLevels(file.models);
  ASSERT_EQ(out.errors.size(), 2u);
  EXPECT_NE(out.errors[0].find("level 2 \"Too tall\" (line 3): the drawing is 11x2"), std::string::npos) << out.errors[0];
  EXPECT_NE(out.errors[1].find("level 3 \"Too wide\""), std::string::npos) << out.errors[1];
  ASSERT_EQ(out.levels.size(), 2u);
  EXPECT_EQ(out.levels[0].number, 1);
  // A refused model keeps its number, so the fourth model stays level 4 although it is only the
  // second level in the result.
  EXPECT_EQ(out.levels[1].number, 4);
  EXPECT_EQ(out.levels[1].cubes, 4);
  EXPECT_EQ(out.levels[1].figure.lines, 9);
  EXPECT_EQ(out.levels[1].text, puzzle::WriteFigureText(out.levels[1].figure.entries));
}
