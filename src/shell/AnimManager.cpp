#include "shell/AnimManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace shell {

namespace {
float Height(const engine::GameObject& o) {
  return o.rect() ? o.rect()->anchoredPosition.y : o.transform.localPosition.y;
}
engine::Vec3 AtHeight(const engine::GameObject& o, float y) {
  if (const auto* r = o.rect()) return {r->anchoredPosition.x, y, 0};
  const engine::Vec3& p = o.transform.localPosition;
  return {p.x, y, p.z};
}
void SetHeight(engine::GameObject& o, float y) {
  if (auto* r = o.rect())
    r->anchoredPosition.y = y;
  else
    o.transform.localPosition.y = y;
}
}  // namespace

void AnimManager::Start() {
  started_ = true;
  Run();
}

// The first enable comes before Start, which begins the loop; later ones begin it again.
void AnimManager::OnEnable() {
  if (started_) Run();
}

void AnimManager::OnDisable() {
  StopAllTasks();
  Settle();
}

void AnimManager::Settle() {
  tween_.Cancel();
  if (auto* o = moving_.get()) SetHeight(*o, restY_);
  moving_.reset();
}

void AnimManager::Run() {
  StopAllTasks();
  Settle();
  if (!elem_0 && !elem_1) {
    engine::LogWarning("AnimManager on \"" + gameObject().Path() + "\": no elements to move");
    return;
  }
  StartTask(Loop(elem_0, elem_1));
}

engine::Task AnimManager::Loop(engine::Weak<engine::GameObject> first, engine::Weak<engine::GameObject> second) {
  // Each pass waits while an element lives; with both gone the loop ends instead of spinning.
  while (first || second) {
    co_await Bob(first);
    co_await Bob(second);
  }
}

engine::Task AnimManager::Bob(engine::Weak<engine::GameObject> element) {
  engine::GameObject* o = element.get();
  if (!o) co_return;
  const float y = Height(*o);
  moving_ = o;
  restY_ = y;
  tween_ = engine().tweens().Move(o, AtHeight(*o, y + kRise), kMoveSeconds, {.ease = engine::Ease::OutQuad});
  co_await engine::WaitForSeconds{kMoveSeconds};
  tween_.Cancel();  // never two moves on one element
  o = element.get();
  if (!o) co_return;
  tween_ = engine().tweens().Move(o, AtHeight(*o, y), kMoveSeconds, {.ease = engine::Ease::InQuad});
  co_await engine::WaitForSeconds{kRestSeconds};
  if ((o = element.get())) SetHeight(*o, y);  // home exactly, whatever the frame steps
  moving_.reset();
}

}  // namespace shell
