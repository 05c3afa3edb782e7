/*
 * Fetches a player by the template's name and turns each way this can fail into nullptr.
 */
#include "sound/PooledSound.h"

#include "engine/core/Log.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundPool.h"

namespace sound {

SoundPlayer* PooledSound::TakePlayer() {
  // One flag serves all the reasons, so after a first warning a different failure stays silent.
  auto warn = [&](const std::string& why) -> SoundPlayer* {
    if (!warned_) engine::LogWarning("sound on \"" + gameObject().Path() + "\": " + why + "; nothing plays");
    warned_ = true;
    return nullptr;
  };
  if (!soundPlayerTemplate) return warn("no sound player template");
  SoundPool* pool = SoundPool::Instance();
  if (!pool) return warn("no sound pool");
  engine::GameObject* obj = pool->CreateObj(soundPlayerTemplate->name());
  if (!obj) return warn("the sound pool has no template \"" + soundPlayerTemplate->name() + "\"");
  auto* player = obj->GetComponent<SoundPlayer>();
  if (!player) {
    // The pool has already marked the copy as in use; without this return each call would leave
    // one more active copy behind.
    pool->DestroyObj(obj);
    return warn("template \"" + soundPlayerTemplate->name() + "\" carries no SoundPlayer");
  }
  return player;
}

}  // namespace sound
