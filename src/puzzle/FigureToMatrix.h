// FigureToMatrix: the painted figure of the playing grid.
//
//   SetMatrix(matrix)   keeps the cell matrix (connected to the grid generator's createEvent)
//   GetMatrixFigure()   a new figure list of the painted cells, row-major over their bounding box
//   GetLeft/Right/Top/Bottom()  bounds of the cells whose material is not clearMaterial
//                       (INT_MAX for left/top and INT_MIN for right/bottom when nothing is painted)
#pragma once

#include "engine/core/Object.h"
#include "puzzle/FigureExtraction.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class FigureToMatrix : public engine::Component {
 public:
  engine::MaterialRef clearMaterial;

  void SetMatrix(const CellMatrixRef& matrix) { matrix_ = matrix; }
  const CellMatrixRef& matrix() const { return matrix_; }

  TriangleList GetMatrixFigure() const;
  int GetLeft() const { return Bounds().left; }
  int GetRight() const { return Bounds().right; }
  int GetTop() const { return Bounds().top; }
  int GetBottom() const { return Bounds().bottom; }

 private:
  FigureBounds Bounds() const;
  CellMatrixRef matrix_;
};

}  // namespace puzzle
