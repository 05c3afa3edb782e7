#include "sound/AutoDestroy.h"

#include "engine/core/Engine.h"
#include "sound/SoundPool.h"

namespace sound {

void AutoDestroy::RunTimer(float time) {
  // The pool's own timer survives scene changes with the pool.
  if (auto* pool = SoundPool::Instance(); pool && pool->Owns(&gameObject())) return pool->DestroyObj(&gameObject(), time);
  StartTask(DestroyLater(time));
}

engine::Task AutoDestroy::DestroyLater(float time) {
  co_await engine::WaitForSeconds{time};
  engine().Destroy(&gameObject());
}

}  // namespace sound
