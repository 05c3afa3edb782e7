#include "sound/MusicPlayer.h"

#include "engine/core/FirstInstance.h"

namespace sound {

// A later copy's source may already have started on enable; switching it off stops it at once.
void MusicPlayer::Awake() { engine::KeepFirstInstance(*this, instance_); }

}  // namespace sound
