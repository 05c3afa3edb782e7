// Keeps its object on a target's position, copied at the end of every frame while it runs.
// The target is held weakly: a target destroyed by a scene change stops the follower where it is.
//
//   Run(target)   sets the target and starts following
//   Stop()        stops (deactivating the object stops it too)
#pragma once

#include "engine/core/Object.h"

namespace sound {

class FollowToTarget : public engine::Component {
 public:
  bool isRun = false;

  void Run(engine::GameObject* target);
  void Stop();
  engine::GameObject* target() const { return target_.get(); }

  void LateUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  engine::Weak<engine::GameObject> target_;
};

}  // namespace sound
