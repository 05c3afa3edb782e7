// The sound module's member of the state dump:
//   "mixer": {PARAMETER: dB, …}   the exposed volumes of the game's mixer ("Sounds/Mixer") as the
//                                 sound actually plays them, whatever any slider shows
#pragma once

namespace app {

void RegisterSoundDump();

}  // namespace app
