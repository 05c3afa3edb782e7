// Figure extraction and comparison as plain functions over any grid of cells.
//
//   MeasureFigure(lines, columns, cellAt, clear)  bounds of the cells whose material is not `clear`
//   ExtractFigure(lines, columns, cellAt, clear)  the painted figure, row-major over those bounds
//   SameFigure(a, b)                               the win check's comparison: i, j, direction,
//                                                  material identity
//
// `cellAt(line, column)` returns a CellSample; a sample without material is an empty slot, which
// counts as clear.
#pragma once

#include <algorithm>
#include <climits>

#include "puzzle/Triangle.h"

namespace puzzle {

struct CellSample {
  Triangle::Direction direction = Triangle::Direction::Left;
  const engine::MaterialRef* material = nullptr;
};

// With no painted cell, left/top stay at INT_MAX and right/bottom at INT_MIN.
struct FigureBounds {
  int left = INT_MAX;
  int right = INT_MIN;
  int top = INT_MAX;
  int bottom = INT_MIN;
  bool empty() const { return left > right; }
};

template <class CellAt>
FigureBounds MeasureFigure(int lines, int columns, CellAt&& cellAt, const engine::MaterialRef& clear) {
  FigureBounds b;
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column) {
      const CellSample cell = cellAt(line, column);
      if (!cell.material || *cell.material == clear) continue;
      b.left = std::min(b.left, column);
      b.right = std::max(b.right, column);
      b.top = std::min(b.top, line);
      b.bottom = std::max(b.bottom, line);
    }
  return b;
}

// Coordinates start at 0 whatever the figure's place on the grid; clear cells inside the box are
// included with `clear`.
template <class CellAt>
TriangleList ExtractFigure(int lines, int columns, CellAt&& cellAt, const engine::MaterialRef& clear) {
  const FigureBounds b = MeasureFigure(lines, columns, cellAt, clear);
  TriangleList figure;
  if (b.empty()) return figure;
  figure.reserve(static_cast<std::size_t>(b.bottom - b.top + 1) * static_cast<std::size_t>(b.right - b.left + 1));
  for (int line = b.top; line <= b.bottom; ++line)
    for (int column = b.left; column <= b.right; ++column) {
      const CellSample cell = cellAt(line, column);
      figure.emplace_back(line - b.top, column - b.left, cell.direction, cell.material ? *cell.material : clear);
    }
  return figure;
}

// Directions count: the same shades one column (or one line) over sit in triangles pointing the
// other way, which draw another picture (a bow-tie, not a cube). Moving by an even sum of lines
// and columns keeps every direction, so the figure still wins wherever it is drawn.
inline bool SameFigure(const TriangleList& a, const TriangleList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].i != b[k].i || a[k].j != b[k].j || a[k].direction != b[k].direction || a[k].material != b[k].material)
      return false;
  return true;
}

}  // namespace puzzle
