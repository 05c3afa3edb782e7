// The background music: the audio source on this object (clip, loop, volume and mixer group set
// there). The first MusicPlayer becomes Instance and survives scene changes; a later one silences
// and destroys its own object, so the music plays on without a restart.
#pragma once

#include "engine/core/Object.h"

namespace sound {

class MusicPlayer : public engine::Component {
 public:
  static MusicPlayer* Instance() { return instance_.get(); }

  void Awake() override;

 private:
  static inline engine::Weak<MusicPlayer> instance_;
};

}  // namespace sound
