#include "levelgen/VoxelFigure.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <set>
#include <sstream>

namespace levelgen {

namespace {

using puzzle::Face;
using Direction = puzzle::Triangle::Direction;

// One cube on the lattice. Cells are √3/2 wide and 1/2 high, and each triangle is one unit
// high, so a cell overlaps half of the cells above and below it: vertically adjacent cells
// share a slanted edge, and a Left cell shares its vertical edge with the Right cell to its
// right. A unit cube seen along (1, 1, 1) is a hexagon of six cells over two columns and three
// lines, anchored at its top-left cell (i0, j0), which is Left:
//
//          .
//       /  |  \            T  top    (i0, j0) Left       (i0, j0+1) Right
//     . T  |  T .             a rhombus split by its vertical diagonal
//     | \  |  / |
//     |L   .   R|          L  left   (i0+1, j0) Right    (i0+2, j0) Left
//     | /  |  \ |             the face towards +y, split by a slanted edge
//     .  L | R  .
//       \  |  /            R  right  (i0+1, j0+1) Left   (i0+2, j0+1) Right
//          .                  the face towards +x
//
// One step along x moves the hexagon by (+1, +1) (half a unit down, one column right), along y
// by (+1, -1), along z by (-2, 0): the anchor of (x, y, z) is (x + y - 2z, x - y). Each step
// moves an even number of cells, so every anchor has i + j even and the drawing keeps the
// lattice's checkerboard; neighbouring cubes' hexagons meet along whole edges.
Cell Anchor(Voxel v) { return {v.x + v.y - 2 * v.z, v.x - v.y}; }

// Cubes nearer the viewer have a larger x + y + z; two cubes of equal depth never overlap in the
// drawing (the projection's kernel is (1, 1, 1)), so drawing in increasing depth and letting
// later cells overwrite earlier ones leaves exactly the visible faces.
int Depth(Voxel v) { return v.x + v.y + v.z; }

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

bool ParseInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  const auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::vector<CubeCell> CubeCells(Voxel v) {
  const Cell a = Anchor(v);
  return {
      {{a.i, a.j}, Face::Top},         {{a.i, a.j + 1}, Face::Top},
      {{a.i + 1, a.j}, Face::Left},    {{a.i + 2, a.j}, Face::Left},
      {{a.i + 1, a.j + 1}, Face::Right}, {{a.i + 2, a.j + 1}, Face::Right},
  };
}

Direction LatticeDirection(Cell c) {
  return (c.i + c.j) % 2 == 0 ? Direction::Left : Direction::Right;
}

namespace {

// Each drawn cell: its face and the index of the cube (in drawing order) that shows it.
std::map<std::pair<int, int>, std::pair<Face, std::size_t>> Paint(const std::vector<Voxel>& cubes) {
  std::vector<Voxel> order(cubes.begin(), cubes.end());
  std::sort(order.begin(), order.end(), [](const Voxel& a, const Voxel& b) {
    return Depth(a) != Depth(b) ? Depth(a) < Depth(b) : a < b;
  });
  order.erase(std::unique(order.begin(), order.end()), order.end());
  std::map<std::pair<int, int>, std::pair<Face, std::size_t>> painted;
  for (std::size_t k = 0; k < order.size(); ++k)
    for (const CubeCell& c : CubeCells(order[k])) painted[{c.cell.i, c.cell.j}] = {c.face, k};
  return painted;
}

}  // namespace

int VisibleFaces(const std::vector<Voxel>& cubes) {
  std::set<std::pair<std::size_t, Face>> faces;
  for (const auto& [at, shown] : Paint(cubes)) faces.insert({shown.second, shown.first});
  return static_cast<int>(faces.size());
}

int PaintedCells(const Figure& figure) {
  return static_cast<int>(std::count_if(figure.entries.begin(), figure.entries.end(),
                                         [](const puzzle::FigureEntry& e) { return e.face != Face::Clear; }));
}

Figure DrawCubes(const std::vector<Voxel>& cubes) {
  std::map<std::pair<int, int>, Face> painted;
  for (const auto& [at, shown] : Paint(cubes)) painted[at] = shown.first;

  Figure figure;
  if (painted.empty()) return figure;
  int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
  for (const auto& [at, face] : painted) {
    top = std::min(top, at.first);
    bottom = std::max(bottom, at.first);
    left = std::min(left, at.second);
    right = std::max(right, at.second);
  }
  figure.lines = bottom - top + 1;
  figure.columns = right - left + 1;
  for (int i = top; i <= bottom; ++i)
    for (int j = left; j <= right; ++j) {
      const auto it = painted.find({i, j});
      figure.entries.push_back({i - top, j - left, LatticeDirection({i, j}),
                                it == painted.end() ? Face::Clear : it->second});
    }
  return figure;
}

bool FitsPlayingGrid(const Figure& figure) {
  if (figure.entries.empty() || figure.lines > puzzle::kGridLines || figure.columns > puzzle::kGridColumns)
    return false;
  // The playing grid's cell (i, j) is Right exactly when i + j is even.
  for (int a = 0; a + figure.lines <= puzzle::kGridLines; ++a)
    for (int b = 0; b + figure.columns <= puzzle::kGridColumns; ++b) {
      const bool all = std::all_of(figure.entries.begin(), figure.entries.end(), [&](const puzzle::FigureEntry& e) {
        const Direction grid = (a + e.i + b + e.j) % 2 == 0 ? Direction::Right : Direction::Left;
        return e.direction == grid;
      });
      if (all) return true;
    }
  return false;
}

ModelFile ReadModels(std::string_view text) {
  ModelFile file;
  auto fail = [&file](int line, std::string why) {
    file.models.clear();
    file.error = "line " + std::to_string(line) + ": " + std::move(why);
    return file;
  };
  std::istringstream in{std::string(text)};
  int number = 0;
  bool inLayer = false;  // the last keyword was "layer": map rows may follow
  int layerZ = 0, layerRow = 0;
  std::string raw;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;

    if (line[0] == '.' || line[0] == 'X') {
      if (!inLayer) return fail(number, "a map row outside a layer");
      if (line.find_first_not_of(".X") != std::string::npos)
        return fail(number, "a map row holds only '.' (empty) and 'X' (cube)");
      for (std::size_t c = 0; c < line.size(); ++c)
        if (line[c] == 'X') file.models.back().cubes.push_back({static_cast<int>(c), layerRow, layerZ});
      ++layerRow;
      continue;
    }
    inLayer = false;

    const auto words = Words(line);
    const std::string& key = words[0];
    if (key == "model") {
      const std::string name = Trim(line.substr(5));
      if (name.empty()) return fail(number, "a model needs a name");
      if (!file.models.empty() && file.models.back().cubes.empty())
        return fail(file.models.back().line, "model \"" + file.models.back().name + "\" has no cubes");
      file.models.push_back({name, number, {}});
      continue;
    }
    if (file.models.empty()) return fail(number, "\"" + key + "\" before the first model");
    if (key == "cube") {
      Voxel v;
      if (words.size() != 4 || !ParseInt(words[1], v.x) || !ParseInt(words[2], v.y) || !ParseInt(words[3], v.z))
        return fail(number, "\"cube\" takes three integers x y z");
      file.models.back().cubes.push_back(v);
      continue;
    }
    if (key == "layer") {
      if (words.size() != 2 || !ParseInt(words[1], layerZ)) return fail(number, "\"layer\" takes one integer z");
      inLayer = true;
      layerRow = 0;
      continue;
    }
    return fail(number, "unknown keyword \"" + key + "\" (model, cube, layer)");
  }
  if (file.models.empty()) return fail(number, "no models");
  if (file.models.back().cubes.empty())
    return fail(file.models.back().line, "model \"" + file.models.back().name + "\" has no cubes");
  return file;
}

Generated GenerateLevels(const std::vector<Model>& models) {
  Generated out;
  for (std::size_t k = 0; k < models.size(); ++k) {
    const Model& m = models[k];
    Level level;
    level.number = static_cast<int>(k) + 1;
    level.name = m.name;
    level.cubes = static_cast<int>(std::set<Voxel>(m.cubes.begin(), m.cubes.end()).size());
    level.figure = DrawCubes(m.cubes);
    level.cells = PaintedCells(level.figure);
    level.faces = VisibleFaces(m.cubes);
    if (!FitsPlayingGrid(level.figure)) {
      out.errors.push_back("level " + std::to_string(level.number) + " \"" + m.name + "\" (line " +
                           std::to_string(m.line) + "): the drawing is " + std::to_string(level.figure.lines) + "x" +
                           std::to_string(level.figure.columns) + " (lines x columns) and does not fit the " +
                           std::to_string(puzzle::kGridLines) + "x" + std::to_string(puzzle::kGridColumns) + " grid");
      continue;
    }
    level.text = puzzle::WriteFigureText(level.figure.entries);
    out.levels.push_back(std::move(level));
  }
  return out;
}

std::vector<std::string> CurveFaults(const std::vector<Level>& levels) {
  std::vector<std::string> faults;
  auto name = [](const Level& l) { return "level " + std::to_string(l.number) + " \"" + l.name + "\""; };
  for (std::size_t k = 1; k < levels.size(); ++k) {
    const Level &a = levels[k - 1], &b = levels[k];
    if (b.cells < a.cells - kMaxCellDrop)
      faults.push_back(name(b) + ": " + std::to_string(b.cells) + " cells after " + std::to_string(a.cells) +
                       " (a drop of more than " + std::to_string(kMaxCellDrop) + ")");
    if (b.faces < a.faces - kMaxFaceDrop)
      faults.push_back(name(b) + ": " + std::to_string(b.faces) + " faces after " + std::to_string(a.faces) +
                       " (a drop of more than " + std::to_string(kMaxFaceDrop) + ")");
  }
  const auto means = PageMeans(levels);
  for (std::size_t p = 1; p < means.size(); ++p)
    if (!(means[p].cells > means[p - 1].cells) || !(means[p].faces > means[p - 1].faces))
      faults.push_back("page " + std::to_string(p + 1) + " is not harder than page " + std::to_string(p) +
                       " on average (cells and faces)");
  return faults;
}

std::vector<PageMean> PageMeans(const std::vector<Level>& levels) {
  std::vector<PageMean> out;
  for (std::size_t first = 0; first < levels.size(); first += kLevelsPerPage) {
    const std::size_t end = std::min(levels.size(), first + kLevelsPerPage);
    PageMean m;
    for (std::size_t k = first; k < end; ++k) m.cells += levels[k].cells, m.faces += levels[k].faces;
    m.cells /= double(end - first);
    m.faces /= double(end - first);
    out.push_back(m);
  }
  return out;
}

}  // namespace levelgen
