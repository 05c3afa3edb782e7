// GridClear: paints every cell of the playing grid with the clear material.
//
//   SetMatrix(matrix)  keeps the cell matrix (connected to GridGeneration.createEvent)
//   Clear()            every cell := clearMaterial; the undo history is not touched
#pragma once

#include "engine/render/Material.h"
#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class GridClear : public engine::Component {
 public:
  CellMatrixRef matrix;
  engine::MaterialRef clearMaterial;

  void SetMatrix(const CellMatrixRef& cells) { matrix = cells; }
  void Clear();
};

}  // namespace puzzle
