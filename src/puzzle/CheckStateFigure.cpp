/*
 * Leaves the whole comparison to SameFigure, passing both lists on unchanged.
 */
#include "puzzle/CheckStateFigure.h"

#include "puzzle/FigureExtraction.h"

namespace puzzle {

bool CheckStateFigure::Equal(const TriangleList& matrix_0, const TriangleList& matrix_1) const {
  return SameFigure(matrix_0, matrix_1);
}

}  // namespace puzzle
