// IphoneX.IsIphoneX: the wide screen form, a screen more than twice as wide as it is high.
#pragma once

namespace engine {
class Engine;
}

namespace shell {

struct IphoneX {
  static bool IsIphoneX(engine::Engine& engine);
  static bool IsIphoneX(int width, int height) { return 2LL * height < width; }
};

}  // namespace shell
