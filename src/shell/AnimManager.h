// A bobbing pair: `elem_0` rises 50 units over 0.5 s (easing out) and sinks back over 0.5 s
// (easing in), then rests 1.5 s; then `elem_1` does the same; forever, in game time. Height is the
// anchored position for UI objects and the local position otherwise. Starts with the object;
// disabling it puts a moving element back at its resting height, and re-enabling starts over.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"

namespace shell {

class AnimManager : public engine::Component {
 public:
  engine::GameObject* elem_0 = nullptr;
  engine::GameObject* elem_1 = nullptr;

  static constexpr float kRise = 50.f;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kRestSeconds = 2.f;  // counted from the start of the way down

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Run();
  void Settle();
  engine::Task Loop(engine::Weak<engine::GameObject> first, engine::Weak<engine::GameObject> second);
  engine::Task Bob(engine::Weak<engine::GameObject> element);

  bool started_ = false;
  // The element in motion and its resting height, so a stop mid-way can put it back.
  engine::Weak<engine::GameObject> moving_;
  float restY_ = 0;
  engine::TweenHandle tween_;
};

}  // namespace shell
