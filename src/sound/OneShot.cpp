#include "sound/OneShot.h"

#include "engine/Log.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundPool.h"

namespace sound {

SoundPlayer* TakePlayer(const engine::GameObject* soundPlayerTemplate, const engine::GameObject& requester, bool& warned) {
  auto warn = [&](const std::string& why) {
    if (!warned) engine::LogWarning("sound on \"" + requester.Path() + "\": " + why + "; nothing plays");
    warned = true;
    return nullptr;
  };
  if (!soundPlayerTemplate) return warn("no sound player template");
  SoundPool* pool = SoundPool::Instance();
  if (!pool) return warn("no sound pool");
  engine::GameObject* obj = pool->CreateObj(soundPlayerTemplate->name());
  if (!obj) return warn("the sound pool has no template \"" + soundPlayerTemplate->name() + "\"");
  auto* player = obj->GetComponent<SoundPlayer>();
  if (!player) {
    pool->DestroyObj(obj);
    return warn("template \"" + soundPlayerTemplate->name() + "\" carries no SoundPlayer");
  }
  return player;
}

void OneShot::PlaySound() {
  if (auto* player = TakePlayer(soundPlayerTemplate, gameObject(), warned_))
    player->Play(clip, &gameObject(), true, false, audioMixerGroup);
}

}  // namespace sound
