/*
 * Animates the page points: the chosen one grows from nothing with a small overshoot, the others
 * shrink away. Each animation is a task that starts a scale tween, waits for it by time and then
 * does its last step. One handle per kind keeps the latest task, so a grow and a shrink can run
 * side by side.
 */
#include "puzzle/PointsSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/Tween.h"

namespace puzzle {

namespace {
constexpr float kPopScale = 1.2f;
constexpr float kPopTime = 0.1f;
constexpr float kSettleTime = 0.15f;
constexpr float kShrinkTime = 0.1f;
constexpr engine::Vec3 Uniform(float s) { return {s, s, s}; }
}  // namespace

// An index outside the list matches no point, so all of them are deactivated.
void PointsSelector::Select(int index) {
  for (int q = 0; q < int(points.size()); ++q) {
    if (q == index)
      ActivePoint(q);
    else
      DeactivePoint(q);
  }
}

engine::GameObject* PointsSelector::Point(int q) const {
  return q >= 0 && q < int(points.size()) ? points[std::size_t(q)] : nullptr;
}

void PointsSelector::ActivePoint(int q) {
  engine::GameObject* point = Point(q);
  if (!point || !gameObject().activeInHierarchy()) return;
  activeHandle_.Stop();
  activeHandle_ = StartTask(Activate(point));
}

void PointsSelector::DeactivePoint(int q) {
  engine::GameObject* point = Point(q);
  if (!point || !gameObject().activeInHierarchy()) return;
  // Cuts the previous wait short, so that point's SetActive(false) does not run; its scale tween
  // is not cancelled here.
  deactiveHandle_.Stop();
  deactiveHandle_ = StartTask(Deactivate(point));
}

engine::Task PointsSelector::Activate(engine::GameObject* point) {
  // The point may be destroyed during the wait, so it is checked again before it is touched.
  engine::Weak<engine::GameObject> alive = point;
  auto& tweens = engine().tweens();
  // A shrink still running on this point would pull against the new scale.
  tweens.CancelAll(point);
  // Set before the point is shown, or it could appear at its old size first.
  point->transform.localScale = Uniform(0);
  point->SetActive(true);
  tweens.Scale(point, Uniform(kPopScale), kPopTime, {.ease = engine::Ease::OutQuad});
  co_await engine::WaitForSeconds{kPopTime};
  if (alive) tweens.Scale(point, Uniform(1), kSettleTime, {.ease = engine::Ease::InOutQuad});
}

engine::Task PointsSelector::Deactivate(engine::GameObject* point) {
  engine::Weak<engine::GameObject> alive = point;
  engine().tweens().CancelAll(point);
  engine().tweens().Scale(point, Uniform(0), kShrinkTime, {.ease = engine::Ease::InQuad});
  co_await engine::WaitForSeconds{kShrinkTime};
  // Hidden only after the shrink has had its time; hiding it sooner would cut the animation off.
  if (alive) point->SetActive(false);
}

}  // namespace puzzle
