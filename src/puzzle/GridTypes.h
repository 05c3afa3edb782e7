// Registers the grid, preview, camera-sizing and touch components with the engine's registry
// (called from RegisterPuzzleTypes).
#pragma once

namespace puzzle {

void RegisterGridTypes();

}  // namespace puzzle
