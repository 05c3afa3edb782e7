/*
 * Forwards size and fullscreen requests to the backend of the engine's Renderer system; without a
 * Renderer the size is 0 x 0 and the bool answers are false, landscape included because 0 > 0
 * fails.
 */
#include "engine/render/Display.h"

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"

namespace engine {

Vec2 ScreenSize(Engine& engine) {
  auto* renderer = engine.GetSystem<Renderer>();
  return renderer ? renderer->backend().PixelSize() : Vec2{};
}

bool IsLandscape(Engine& engine) {
  const Vec2 size = ScreenSize(engine);
  return size.x > size.y;
}

bool SetFullscreen(Engine& engine, bool on) {
  auto* renderer = engine.GetSystem<Renderer>();
  return renderer && renderer->backend().SetFullscreen(on);
}

bool IsFullscreen(Engine& engine) {
  auto* renderer = engine.GetSystem<Renderer>();
  return renderer && renderer->backend().IsFullscreen();
}

}  // namespace engine
