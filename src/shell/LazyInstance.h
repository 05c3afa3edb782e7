// The lazy single instance of a scene component: the stored one while it lives in this engine,
// otherwise the first live component of the type, which is then stored.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace shell {

template <class T>
class LazyInstance {
 public:
  T* Get(engine::Engine& engine) {
    // The engine check keeps a second engine (tests, tools) from reaching the first one's scene.
    if (T* t = stored_.get(); t && !t->IsDestroyed() && &t->engine() == &engine) return t;
    T* found = engine.FindObjectOfType<T>();
    stored_ = found;
    return found;
  }

 private:
  engine::Weak<T> stored_;
};

}  // namespace shell
