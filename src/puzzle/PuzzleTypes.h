// Registers the puzzle core's component types with the engine's registry (once per process,
// before any scene loads; called from the app's registration).
#pragma once

namespace puzzle {

void RegisterPuzzleTypes();

}  // namespace puzzle
