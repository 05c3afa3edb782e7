// A flickering glow: while enabled, the image's opacity moves to a random level in 0.75..1 over a
// random 0.05..0.1 seconds, again and again, in real time (it flickers on while the game is paused).
#pragma once

#include <random>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"

namespace engine::ui {
class Image;
}

namespace shell {

class EffectButton : public engine::Component {
 public:
  engine::ui::Image* image = nullptr;  // null: the image on this object

  static constexpr float kMinOpacity = 0.75f, kMaxOpacity = 1.f;
  static constexpr float kMinDuration = 0.05f, kMaxDuration = 0.1f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Flicker();

  engine::TweenHandle tween_;
  std::minstd_rand random_{std::random_device{}()};
};

}  // namespace shell
