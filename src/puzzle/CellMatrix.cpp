/*
 * Gives bounds-checked access to a grid whose lines may differ in length and whose slots may be
 * empty. SampleCell turns such gaps into empty samples, and ExtractFigure passes it as the reader
 * to the general extraction.
 */
#include "puzzle/CellMatrix.h"

#include <algorithm>

namespace puzzle {

// Lines of 3, 5 and 4 cells give 5; an empty matrix gives 0.
int MatrixColumns(const CellMatrix& matrix) {
  std::size_t columns = 0;
  for (const auto& line : matrix) columns = std::max(columns, line.size());
  return static_cast<int>(columns);
}

engine::MeshRenderer* CellRenderer(engine::GameObject* cell) {
  return cell ? cell->GetComponent<engine::MeshRenderer>() : nullptr;
}

// The sample points at the renderer's own material field, so it must not outlive the renderer. A
// cell without a Triangle counts as pointing Left.
CellSample SampleCell(const CellMatrix& matrix, int line, int column) {
  if (line < 0 || column < 0 || static_cast<std::size_t>(line) >= matrix.size()) return {};
  const auto& row = matrix[static_cast<std::size_t>(line)];
  if (static_cast<std::size_t>(column) >= row.size()) return {};
  engine::GameObject* cell = row[static_cast<std::size_t>(column)].get();
  auto* renderer = CellRenderer(cell);
  if (!renderer) return {};
  const auto* triangle = cell->GetComponent<Triangle>();
  return {triangle ? triangle->direction : Triangle::Direction::Left, &renderer->material};
}

std::optional<TriangleCoordinate> FindCell(const CellMatrix& matrix, const engine::GameObject* cell) {
  // Without this, a null cell would match the first empty slot in the scan.
  if (!cell) return std::nullopt;
  auto at = [&matrix](int line, int column) -> const engine::GameObject* {
    if (line < 0 || column < 0 || static_cast<std::size_t>(line) >= matrix.size()) return nullptr;
    const auto& row = matrix[static_cast<std::size_t>(line)];
    return static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)].get() : nullptr;
  };
  // The stored coordinates count only if that slot really holds the cell; stale ones fall through
  // to the full scan.
  if (const auto* t = cell->GetComponent<Triangle>(); t && at(t->i, t->j) == cell) return TriangleCoordinate{t->i, t->j};
  for (std::size_t line = 0; line < matrix.size(); ++line)
    for (std::size_t column = 0; column < matrix[line].size(); ++column)
      if (matrix[line][column].get() == cell) return TriangleCoordinate{static_cast<int>(line), static_cast<int>(column)};
  return std::nullopt;
}

TriangleList ExtractFigure(const CellMatrix& matrix, const engine::MaterialRef& clear) {
  return ExtractFigure(
      static_cast<int>(matrix.size()), MatrixColumns(matrix),
      [&matrix](int line, int column) { return SampleCell(matrix, line, column); }, clear);
}

}  // namespace puzzle
