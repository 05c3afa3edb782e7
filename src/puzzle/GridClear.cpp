#include "puzzle/GridClear.h"

#include "puzzle/CellMatrix.h"

namespace puzzle {

void GridClear::Clear() {
  if (!matrix) return;
  for (const auto& line : *matrix)
    for (const CellHandle& cell : line)
      if (auto* renderer = CellRenderer(cell.get())) renderer->material = clearMaterial;
}

}  // namespace puzzle
