// Reading and writing the cells of a cell matrix.
#pragma once

#include <optional>

#include "engine/render/Mesh.h"
#include "puzzle/FigureExtraction.h"
#include "puzzle/Triangle.h"

namespace puzzle {

// The widest line's length (lines may differ when a matrix is still being filled).
int MatrixColumns(const CellMatrix& matrix);

// The cell's renderer, whose material is the cell's current material; null for an empty slot.
engine::MeshRenderer* CellRenderer(engine::GameObject* cell);

// What extraction needs of the cell at [line][column]; an empty sample outside the matrix.
CellSample SampleCell(const CellMatrix& matrix, int line, int column);

// The slot holding this very cell; the cell's own Triangle line and column are tried first.
std::optional<TriangleCoordinate> FindCell(const CellMatrix& matrix, const engine::GameObject* cell);

// The painted figure of a matrix.
TriangleList ExtractFigure(const CellMatrix& matrix, const engine::MaterialRef& clear);

}  // namespace puzzle
