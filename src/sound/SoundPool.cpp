/*
 * Lends out named copies of the listed templates and takes them back by deactivating them, so that
 * players are reused. objects_, stateList_ and uses_ are parallel: one index gives a copy, whether
 * it is lent, and a count that rises with each loan. CreateObj looks for an idle copy before
 * making a new one. The immediate DestroyObj ends a loan; the timed one does so through a task
 * that checks the count first.
 */
#include "sound/SoundPool.h"

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

namespace sound {

void SetWorldPosition(engine::GameObject& object, engine::Vec3 position) {
  engine::Vec2 local = position.xy();
  // x and y are taken into the parent's space: under an unrotated, unscaled parent at (10, 0) the
  // world point (12, 3) becomes (2, 3). z is stored as given.
  if (const auto* parent = object.parent()) local = parent->WorldMatrix().Inverse().Apply(local);
  object.transform.localPosition = {local.x, local.y, position.z};
}

engine::Vec3 WorldPosition3(const engine::GameObject& object) {
  const engine::Vec2 p = object.WorldPosition();
  return {p.x, p.y, object.transform.localPosition.z};
}

void SoundPool::Awake() {
  if (!engine::KeepFirstInstance(*this, instance_)) return;
  for (const auto& entry : listTemplates) {
    if (!entry.templateObject) continue;
    // CreateNewObj is called directly because CreateObj would hand back the copy just returned,
    // and an initCount of 5 would make only one.
    for (int k = 0; k < entry.initCount; ++k)
      if (auto* copy = CreateNewObj(entry.templateObject->name())) DestroyObj(copy);
  }
}

engine::GameObject* SoundPool::CreateNewObj(const std::string& nameObj) {
  for (const auto& entry : listTemplates) {
    if (!entry.templateObject || entry.templateObject->name() != nameObj) continue;
    engine::GameObject* copy = engine::Instantiate(*entry.templateObject, &gameObject());
    if (!copy) return nullptr;
    // CreateObj finds idle copies by name, so the copy must carry exactly the template's name.
    copy->SetName(nameObj);
    copy->SetActive(true);
    objects_.emplace_back(copy);
    stateList_.push_back(true);
    uses_.push_back(1);
    return copy;
  }
  return nullptr;
}

engine::GameObject* SoundPool::CreateObj(const std::string& nameObj) {
  for (std::size_t k = 0; k < objects_.size(); ++k) {
    engine::GameObject* o = objects_[k].get();
    // A destroyed copy leaves a null entry that is skipped, not erased, so the indices of the
    // others stay valid.
    if (!o || stateList_[k] || o->name() != nameObj) continue;
    stateList_[k] = true;
    ++uses_[k];
    o->SetActive(true);
    return o;
  }
  return CreateNewObj(nameObj);
}

engine::GameObject* SoundPool::CreateObj(const std::string& nameObj, engine::Vec3 position, engine::Vec3 rotation) {
  engine::GameObject* o = CreateObj(nameObj);
  if (!o) return nullptr;
  SetWorldPosition(*o, position);
  o->transform.localEulerAngles = rotation;
  return o;
}

int SoundPool::IndexOf(const engine::GameObject* obj) const {
  // Null is turned away first, since it would match the entry of a destroyed copy.
  if (!obj) return -1;
  for (std::size_t k = 0; k < objects_.size(); ++k)
    if (objects_[k].get() == obj) return static_cast<int>(k);
  return -1;
}

bool SoundPool::DestroyObj(engine::GameObject* obj) {
  const int k = IndexOf(obj);
  if (k < 0) return false;
  obj->SetActive(false);
  stateList_[static_cast<std::size_t>(k)] = false;
  return true;
}

void SoundPool::DestroyObj(engine::GameObject* obj, float time) {
  const int k = IndexOf(obj);
  if (k < 0) return;
  // The use number is fixed when the timer starts. If it is 1 and the player is returned early and
  // lent again as use 2, the timer finds 1 ≠ 2 and does nothing.
  StartTask(ReturnLater(obj, uses_[static_cast<std::size_t>(k)], time));
}

engine::Task SoundPool::ReturnLater(engine::Weak<engine::GameObject> obj, std::uint64_t use, float time) {
  co_await engine::WaitForSeconds{time};
  const int k = IndexOf(obj.get());
  // A player returned early and handed out again belongs to its new user now.
  if (k >= 0 && uses_[static_cast<std::size_t>(k)] == use) DestroyObj(obj.get());
}

// Destroyed copies appear as nullptr, so positions match the pool's own indices.
std::vector<engine::GameObject*> SoundPool::objectsList() const {
  std::vector<engine::GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) out.push_back(o.get());
  return out;
}

}  // namespace sound
