// Where the presentation layer (window, renderer, input, audio) joins the engine.
#pragma once

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Adds the presentation systems to `engine`: a window when !options.headless, offscreen devices
// otherwise (no display, no sound card). Called once per run, after prefs and resources are set and
// before the script is parsed, so it may also add script commands and dump providers.
void AttachPresentation(engine::Engine& engine, const Options& options);

}  // namespace app
