// The process-wide pool of sound-player objects. The first pool wins and survives scene changes;
// a later one destroys its own object. Players are copies of the templates in `listTemplates`,
// children of the pool, keyed by the template's name; they are reused, never destroyed.
//
//   Instance()                         the live pool, or nullptr
//   CreateObj(name[, pos, rot])        a free copy of that template (activated), or a new one;
//                                      nullptr when no template has that name
//   DestroyObj(obj)                    returns obj to the pool now; false when it is not a pool object
//   DestroyObj(obj, seconds)           returns it after that much game time, unless it was returned
//                                      (and perhaps taken again) in the meantime
//   Owns(obj)                          obj is one of the pool's players
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "sound/PoolObject.h"

namespace sound {

class SoundPool : public engine::Component {
 public:
  std::vector<PoolObject> listTemplates;

  static SoundPool* Instance() { return instance_.get(); }

  engine::GameObject* CreateObj(const std::string& nameObj);
  engine::GameObject* CreateObj(const std::string& nameObj, engine::Vec3 position, engine::Vec3 rotation);
  bool DestroyObj(engine::GameObject* obj);
  void DestroyObj(engine::GameObject* obj, float time);
  bool Owns(const engine::GameObject* obj) const { return IndexOf(obj) >= 0; }

  // Created players in creation order, and whether each is in use (parallel lists).
  std::vector<engine::GameObject*> objectsList() const;
  const std::vector<bool>& stateList() const { return stateList_; }

  void Awake() override;

 private:
  engine::GameObject* CreateNewObj(const std::string& nameObj);
  int IndexOf(const engine::GameObject* obj) const;
  engine::Task ReturnLater(engine::Weak<engine::GameObject> obj, std::uint64_t use, float time);

  static inline engine::Weak<SoundPool> instance_;
  std::vector<engine::Weak<engine::GameObject>> objects_;
  std::vector<bool> stateList_;
  // Counts each object's hand-outs, so a timed return only ends the use it was asked for.
  std::vector<std::uint64_t> uses_;
};

// Places `object` at a world position; its parent's transform is undone.
void SetWorldPosition(engine::GameObject& object, engine::Vec3 position);
engine::Vec3 WorldPosition3(const engine::GameObject& object);

}  // namespace sound
