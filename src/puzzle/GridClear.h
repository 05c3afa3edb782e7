// GridClear: paints every cell of the playing grid with the clear material.
//
//   SetMatrix(matrix)  keeps the cell matrix (connected to GridGeneration.createEvent)
//   triangleState      optional: the undo history, which records a clear as one step holding every
//                      cell it cleared, so that Undo brings the drawing back; clearing an empty grid
//                      records nothing
//   Clear()            every cell := clearMaterial
#pragma once

#include "engine/render/Material.h"
#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class TriangleState;

class GridClear : public engine::Component {
 public:
  CellMatrixRef matrix;
  engine::MaterialRef clearMaterial;
  TriangleState* triangleState = nullptr;

  void SetMatrix(const CellMatrixRef& cells) { matrix = cells; }
  void Clear();
};

}  // namespace puzzle
