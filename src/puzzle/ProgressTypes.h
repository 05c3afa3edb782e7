// Registers the level-progress components (level selection, win check, tutorial, and the shell's
// Loading and DontDestroyObject) with the engine's registry; once per process, before scenes load.
#pragma once

namespace puzzle {

void RegisterProgressTypes();

}  // namespace puzzle
