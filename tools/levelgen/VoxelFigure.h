// Voxel models drawn as level figures: stacks of unit cubes projected isometrically onto the
// triangle lattice of the playing grid, hidden faces removed.
//
//   DrawCubes(cubes)        the figure of a set of cubes (row-major over its bounding box)
//   ReadModels(text)        the models of a models file, or why the text is malformed
//   GenerateLevels(models)  each model's figure text, refusing a model that does not fit the grid
//   FitsPlayingGrid(f)      the figure can be placed on the 10 x 10 grid with matching orientations
//   CurveFaults(levels)     where the difficulty (painted cells, visible cube faces) drops by more
//                           than a small step from one level to the next, or a page of twelve is
//                           not harder on average than the one before
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/FigureText.h"

namespace levelgen {

// x runs to the viewer's front right, y to the front left, z up.
struct Voxel {
  int x = 0, y = 0, z = 0;
  auto operator<=>(const Voxel&) const = default;
};

// A cell of the unbounded drawing lattice: line (down) and column (right).
struct Cell {
  int i = 0, j = 0;
  bool operator==(const Cell&) const = default;
};

struct CubeCell {
  Cell cell;
  puzzle::Face face;
};

// The six cells of the cube at `v`, on a lattice where cell (i, j) is Left when i + j is even.
std::vector<CubeCell> CubeCells(Voxel v);

// Orientation of a lattice cell; a figure cut from the lattice keeps the playing grid's
// checkerboard.
puzzle::Triangle::Direction LatticeDirection(Cell c);

struct Figure {
  int lines = 0, columns = 0;
  std::vector<puzzle::FigureEntry> entries;  // lines x columns, row-major; empty for no cubes
};

// Cubes drawn back to front; duplicates count once. The figure is cut to its painted cells.
Figure DrawCubes(const std::vector<Voxel>& cubes);

// Painted (non-clear) cells of a figure; visible cube faces of a model (a face counts once however
// much of it shows).
int PaintedCells(const Figure& figure);
int VisibleFaces(const std::vector<Voxel>& cubes);

// True when some placement on the playing grid puts every entry on a cell of its orientation.
bool FitsPlayingGrid(const Figure& figure);

struct Model {
  std::string name;
  int line = 0;  // where its block starts in the models file, for messages
  std::vector<Voxel> cubes;
};

struct ModelFile {
  std::vector<Model> models;  // level n is models[n - 1]
  std::string error;          // non-empty when the text is malformed: "line 12: ..."
};

ModelFile ReadModels(std::string_view text);

struct Level {
  int number = 0;
  std::string name;
  int cubes = 0;  // distinct cubes of the model, hidden ones included
  int cells = 0;  // painted cells of the figure
  int faces = 0;  // visible cube faces
  Figure figure;
  std::string text;  // the figure text, as the level file holds it
};

struct Generated {
  std::vector<Level> levels;
  std::vector<std::string> errors;  // one per refused model; no level is valid when any is set
};

Generated GenerateLevels(const std::vector<Model>& models);

// The difficulty curve: from one level to the next, painted cells may drop by at most
// kMaxCellDrop and faces by at most kMaxFaceDrop; each page's means rise over the page before.
inline constexpr int kMaxCellDrop = 4;
inline constexpr int kMaxFaceDrop = 1;
inline constexpr std::size_t kLevelsPerPage = 12;
struct PageMean {
  double cells = 0, faces = 0;
};
std::vector<PageMean> PageMeans(const std::vector<Level>& levels);
std::vector<std::string> CurveFaults(const std::vector<Level>& levels);

}  // namespace levelgen
