// KeepFirstInstance(self, first): for components of which one lives for the whole run (a sound
// pool, the music, the level selection). The first to wake is kept in `first` and survives scene
// changes; a later copy (its scene loaded again) is switched off at once, so it plays or does
// nothing, and destroyed at the end of the frame. True for the one that stays.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
bool KeepFirstInstance(T& self, Weak<T>& first) {
  if (T* live = first.get(); live && live != &self && !live->IsDestroyed() && !live->gameObject().IsDestroyed()) {
    self.gameObject().SetActive(false);
    self.engine().Destroy(&self.gameObject());
    return false;
  }
  first = &self;
  self.engine().DontDestroyOnLoad(&self.gameObject());
  return true;
}

}  // namespace engine
