/*
 * Feeds the engine's screen size, cut to whole pixels, into the width and height test: 2436 x 1125
 * passes, since 2250 < 2436.
 */
#include "shell/IphoneX.h"

#include "engine/render/Display.h"

namespace shell {

bool IphoneX::IsIphoneX(engine::Engine& engine) {
  const engine::Vec2 size = engine::ScreenSize(engine);
  return IsIphoneX(static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace shell
