// Registers the sound module's component types (and the engine's AudioSource, with clips and
// mixer groups by resource name) with the engine's registry; once per process, before any scene
// loads. Called from the app's registration.
#pragma once

namespace sound {

void RegisterSoundTypes();

}  // namespace sound
