/*
 * Animates objects and plain values by storing a tween as a step callback that turns an eased
 * fraction into a value. Scale, Move, Rotate and Value capture the start and end in that callback
 * and hand it to Add; Tick then advances the elapsed time, eases the fraction and calls the step.
 * Handles refer to a tween by id, and cancelling only marks the entry, so the list Tick walks
 * shrinks in one place, after its pass.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  constexpr float pi = 3.14159265358979f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    // Runs past 1 before settling: t = 0.5 gives about 1.09, so a step must accept fractions above
    // 1.
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
    case Ease::OutElastic:
      // At t = 1 the formula gives about 1.0005, so both ends are returned exactly.
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    case Ease::PingPong: return t < 0.5f ? t * 2 : (1 - t) * 2;  // there and back, ending where it began
  }
  return t;
}

void TweenHandle::Cancel() {
  if (owner_) owner_->Cancel(id_);
}
bool TweenHandle::IsRunning() const { return owner_ && owner_->IsRunning(id_); }

TweenHandle Tweens::Add(GameObject* target, float duration, TweenOptions options, std::function<void(float)> step) {
  Active a{nextId_++, Weak<GameObject>(target), target != nullptr, std::max(0.f, duration), 0, std::move(options),
           std::move(step)};
  // Read before the move below. Steps may start tweens while Tick loops over active_, where a push
  // could reallocate the list, so those go to added_.
  const uint64_t id = a.id;
  (ticking_ ? added_ : active_).push_back(std::move(a));
  return TweenHandle(this, id);
}

TweenHandle Tweens::Scale(GameObject* target, Vec3 to, float duration, TweenOptions options) {
  // Taken at the call, not when a delay ends; the first step overwrites changes made in between.
  const Vec3 from = target->transform.localScale;
  Weak<GameObject> w(target);
  return Add(target, duration, std::move(options), [w, from, to](float k) {
    if (auto* o = w.get()) o->transform.localScale = Lerp(from, to, k);
  });
}

TweenHandle Tweens::Move(GameObject* target, Vec3 to, float duration, TweenOptions options) {
  Weak<GameObject> w(target);
  // With a rect only x and y of the goal count; z is ignored.
  if (auto* r = target->rect()) {
    const Vec2 from = r->anchoredPosition;
    return Add(target, duration, std::move(options), [w, from, to](float k) {
      if (auto* o = w.get()) o->rect()->anchoredPosition = Lerp(from, to.xy(), k);
    });
  }
  const Vec3 from = target->transform.localPosition;
  return Add(target, duration, std::move(options), [w, from, to](float k) {
    if (auto* o = w.get()) o->transform.localPosition = Lerp(from, to, k);
  });
}

TweenHandle Tweens::Rotate(GameObject* target, Vec3 toEuler, float duration, TweenOptions options) {
  const Vec3 from = target->transform.localEulerAngles;
  Weak<GameObject> w(target);
  return Add(target, duration, std::move(options), [w, from, toEuler](float k) {
    if (auto* o = w.get()) o->transform.localEulerAngles = Lerp(from, toEuler, k);
  });
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> apply, TweenOptions options,
                          GameObject* owner) {
  return Add(owner, duration, std::move(options),
             [from, to, apply = std::move(apply)](float k) { apply(Lerp(from, to, k)); });
}

void Tweens::Cancel(uint64_t id) {
  for (auto* list : {&active_, &added_})
    for (auto& a : *list)
      if (a.id == id) a.cancelled = true;
}

bool Tweens::IsRunning(uint64_t id) const {
  for (const auto* list : {&active_, &added_})
    for (const auto& a : *list)
      if (a.id == id && !a.cancelled) return true;
  return false;
}

void Tweens::CancelAll(const GameObject* target) {
  for (auto* list : {&active_, &added_})
    for (auto& a : *list)
      if (a.target.get() == target) a.cancelled = true;
}

void Tweens::Tick(const Time& time) {
  ticking_ = true;
  std::vector<std::function<void()>> completions;
  for (auto& a : active_) {
    if (a.cancelled) continue;
    // hasTarget tells a target that died from a tween that never had one; the latter keeps
    // running.
    if (a.hasTarget && !a.target) { a.cancelled = true; continue; }
    a.elapsed += a.options.realtime ? time.unscaledDeltaTime : time.deltaTime;
    // With delay 0.5, duration 2 and elapsed 1.5, t is 1 and k is 0.5, which InQuad eases to 0.25.
    const float t = a.elapsed - a.options.delay;
    if (t < 0) continue;
    float k = a.duration <= 0 ? 1.f : Clamp01(t / a.duration);
    if (k > 1.f - 1e-5f) k = 1.f;  // summed frame steps fall a hair short of the duration
    a.step(Evaluate(a.options.ease, k));
    if (k >= 1.f) {
      a.cancelled = true;
      if (a.options.onComplete) completions.push_back(std::move(a.options.onComplete));
    }
  }
  ticking_ = false;
  std::erase_if(active_, [](const Active& a) { return a.cancelled; });
  // Completion callbacks run after the pass, so they may start new tweens freely.
  for (auto& done : completions) done();
  // Completions ran with ticking_ false, so their tweens are already in active_; those begun by
  // steps join here and first advance on the next Tick.
  for (auto& a : added_) active_.push_back(std::move(a));
  added_.clear();
}

}  // namespace engine
