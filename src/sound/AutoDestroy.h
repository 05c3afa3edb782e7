// Ends a sound player's use after a time of game time: a pool player goes back to the pool, any
// other object is destroyed.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace sound {

class AutoDestroy : public engine::Component {
 public:
  void RunTimer(float time);

 private:
  engine::Task DestroyLater(float time);
};

}  // namespace sound
