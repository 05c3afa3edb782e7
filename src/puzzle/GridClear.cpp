#include "puzzle/GridClear.h"

#include "puzzle/CellMatrix.h"
#include "puzzle/TriangleState.h"

namespace puzzle {

void GridClear::Clear() {
  if (!matrix) return;
  // Inside a stroke still under way (a second finger on the button) the cleared cells join it.
  const bool ownStep = triangleState && !triangleState->isActiveSaveState;
  if (ownStep) triangleState->ActiveSaveState();
  for (const auto& line : *matrix)
    for (const CellHandle& cell : line) {
      auto* renderer = CellRenderer(cell.get());
      if (!renderer || renderer->material == clearMaterial) continue;
      if (triangleState) triangleState->SaveOldState(cell.get());
      renderer->material = clearMaterial;
      if (triangleState) triangleState->SaveNewState(cell.get());
    }
  if (ownStep) triangleState->DeactiveSaveState();
}

}  // namespace puzzle
