#include "sound/MusicPlayer.h"

#include "engine/Engine.h"

namespace sound {

void MusicPlayer::Awake() {
  if (auto* live = instance_.get(); live && live != this) {
    // Its source may already have started on enable; deactivating stops it now, not at frame end.
    gameObject().SetActive(false);
    engine().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine().DontDestroyOnLoad(&gameObject());
}

}  // namespace sound
