// Tweens: animate an object's scale, position or rotation, or a plain value, over a duration in
// game time (stops while the time scale is 0) or real time. A tween dies with its target object.
// Position means anchoredPosition for UI objects and localPosition otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct Time;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack, OutElastic, PingPong };
float Evaluate(Ease ease, float t);  // t in [0, 1]

class Tweens;

class TweenHandle {
 public:
  TweenHandle() = default;
  void Cancel();  // stops where it is; the completion callback is not called
  bool IsRunning() const;

 private:
  friend class Tweens;
  TweenHandle(Tweens* owner, uint64_t id) : owner_(owner), id_(id) {}
  Tweens* owner_ = nullptr;
  uint64_t id_ = 0;
};

struct TweenOptions {
  Ease ease = Ease::Linear;
  bool realtime = false;
  float delay = 0;
  std::function<void()> onComplete;
};

class Tweens {
 public:
  TweenHandle Scale(GameObject* target, Vec3 to, float duration, TweenOptions options = {});
  TweenHandle Move(GameObject* target, Vec3 to, float duration, TweenOptions options = {});
  TweenHandle Rotate(GameObject* target, Vec3 toEuler, float duration, TweenOptions options = {});
  // Calls `apply` with the eased value every frame; `owner`, when given, bounds its life.
  TweenHandle Value(float from, float to, float duration, std::function<void(float)> apply,
                    TweenOptions options = {}, GameObject* owner = nullptr);

  void Cancel(uint64_t id);
  bool IsRunning(uint64_t id) const;
  void CancelAll(const GameObject* target);
  std::size_t count() const { return active_.size(); }

  void Tick(const Time& time);

 private:
  struct Active {
    uint64_t id;
    Weak<GameObject> target;
    bool hasTarget;
    float duration, elapsed = 0;
    TweenOptions options;
    std::function<void(float eased)> step;  // receives the eased fraction
    bool cancelled = false;
  };
  TweenHandle Add(GameObject* target, float duration, TweenOptions options, std::function<void(float)> step);

  std::vector<Active> active_;
  std::vector<Active> added_;  // tweens started while ticking join after the pass
  bool ticking_ = false;
  uint64_t nextId_ = 1;
};

}  // namespace engine
