/*
 * Reads the painted figure, or only its bounds, from the current grid, with clearMaterial marking
 * unpainted cells; without a grid both results are empty.
 */
#include "puzzle/FigureToMatrix.h"

#include "puzzle/CellMatrix.h"

namespace puzzle {

TriangleList FigureToMatrix::GetMatrixFigure() const {
  if (!matrix_) return {};
  return ExtractFigure(*matrix_, clearMaterial);
}

FigureBounds FigureToMatrix::Bounds() const {
  if (!matrix_) return {};
  const CellMatrix& m = *matrix_;
  return MeasureFigure(
      static_cast<int>(m.size()), MatrixColumns(m), [&m](int line, int column) { return SampleCell(m, line, column); },
      clearMaterial);
}

}  // namespace puzzle
