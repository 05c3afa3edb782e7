/*
 * Run and Stop switch a per-frame copy of the target's world position; LateUpdate makes the copy
 * and calls Stop itself once the target is gone.
 */
#include "sound/FollowToTarget.h"

#include "sound/SoundPool.h"

namespace sound {

void FollowToTarget::Run(engine::GameObject* target) {
  target_ = target;
  isRun = true;
}

void FollowToTarget::Stop() {
  isRun = false;
  target_.reset();
}

void FollowToTarget::LateUpdate() {
  if (!isRun) return;
  engine::GameObject* target = target_.get();
  if (!target) return Stop();
  SetWorldPosition(gameObject(), WorldPosition3(*target));
}

}  // namespace sound
