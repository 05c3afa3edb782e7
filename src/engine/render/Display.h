// The display as game code may ask about it, without the render backend's header.
//
//   ScreenSize(engine)              the target's drawable pixels (0 x 0 without a renderer)
//   IsLandscape(engine)             wider than tall
//   SetFullscreen(engine, on)       desktop fullscreen on or off; false where the target has no such
//                                   mode (headless) or the window system refused
//   IsFullscreen(engine)            the mode in force
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Engine;

Vec2 ScreenSize(Engine& engine);
bool IsLandscape(Engine& engine);
bool SetFullscreen(Engine& engine, bool on);
bool IsFullscreen(Engine& engine);

}  // namespace engine
