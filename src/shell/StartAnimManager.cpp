/*
 * One coroutine, started by Start, plays a fixed sequence through Put, Move and Turn, which ignore
 * a null object. It waits for set times, not for the tweens to end, so a tween must fit in the
 * waits that follow it: the car's 2.5 s move has 0.5 + 3 = 3.5 s before the car is put elsewhere.
 * YawFold works apart from this, on whatever object carries it.
 */
#include "shell/StartAnimManager.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace shell {

void StartAnimManager::Start() {
  if (!car || !roll_0 || !roll_1)
    engine::LogWarning("StartAnimManager on \"" + gameObject().Path() + "\": car, roll_0 and roll_1 should be set; the missing ones stay still");
  StartTask(Run());
}

void StartAnimManager::Put(engine::GameObject* o, engine::Vec3 at) {
  if (!o) return;
  // An object with a rect also keeps a 2D position, so both are written; z fits only in
  // localPosition.
  if (auto* r = o->rect()) r->anchoredPosition = {at.x, at.y};
  o->transform.localPosition = at;
}

void StartAnimManager::Move(engine::GameObject* o, engine::Vec3 to, float seconds) {
  if (o) engine().tweens().Move(o, to, seconds);
}

void StartAnimManager::Turn(engine::GameObject* o, engine::Vec3 angles, float seconds) {
  if (o) engine().tweens().Rotate(o, angles, seconds);
}

engine::Task StartAnimManager::Run() {
  // The pieces are looked up again after every wait: one may go with its object meanwhile.
  const engine::Weak<engine::GameObject> carRef(car), firstRoll(roll_0), secondRoll(roll_1);
  co_await engine::WaitForSeconds{1.f};
  Put(carRef.get(), {2.f, 5.6f, -1.15f});
  Move(carRef.get(), {-5.5f, 5.6f, 6.5f}, 2.5f);
  co_await engine::WaitForSeconds{0.5f};
  Turn(firstRoll.get(), {0.f, -90.f, 0.f}, 0.25f);
  co_await engine::WaitForSeconds{3.f};
  Put(carRef.get(), {-5.5f, 2.8f, 6.5f});
  Move(carRef.get(), {2.f, 2.8f, -1.15f}, 2.5f);
  co_await engine::WaitForSeconds{0.5f};
  Turn(secondRoll.get(), {0.f, -90.f, 0.f}, 0.25f);
  co_await engine::WaitForSeconds{3.f};
  // Reached 1 + 0.5 + 3 + 0.5 + 3 = 8 s of game time after the start.
  finished_ = true;
}

void YawFold::LateUpdate() {
  const float yaw = gameObject().transform.localEulerAngles.y * std::numbers::pi_v<float> / 180.f;
  // A yaw of 60 degrees gives a width of 0.5; abs keeps angles past a quarter turn from mirroring
  // the object. The x scale is overwritten each time, so a width set elsewhere does not last.
  gameObject().transform.localScale.x = std::abs(std::cos(yaw));
}

}  // namespace shell
