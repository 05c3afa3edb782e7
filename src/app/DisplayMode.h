// The window's display mode, the same in every scene: F11 or Alt+Enter toggles desktop fullscreen,
// and the choice is kept in the prefs store ("fullscreen" 0 or 1) and applied at the next start.
// The dump's "display" member: {"fullscreen": the mode in force, "wanted": the stored choice,
// "width", "height" (drawable pixels), "landscape", "canvas" ([width, height] of the canvas in force)}.
#pragma once

namespace engine {
class Engine;
}

namespace app {

inline constexpr const char* kFullscreenPref = "fullscreen";

void AttachDisplayMode(engine::Engine& engine);
void RegisterDisplayDump();

}  // namespace app
