/*
 * Copies the colour into the renderer's settings once, at Awake; without a renderer nothing
 * happens.
 */
#include "engine/ScreenBars.h"

#include "engine/Engine.h"
#include "engine/Render.h"

namespace engine {

void ScreenBars::Awake() {
  if (auto* renderer = engine().GetSystem<Renderer>()) renderer->settings().barColor = color;
}

}  // namespace engine
