// Like OneShot, with a chance to stay silent and a clip drawn from a list: a uniform number in
// [0, 1] above `chancePlay` plays nothing, otherwise one clip of `clip` is picked uniformly.
// An empty list plays nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "sound/PooledSound.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace sound {

class OneShotRandom : public PooledSound {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> clip;
  float chancePlay = 1.f;

  void PlaySound();

  // The source of uniform numbers in [0, 1]; tests replace it.
  std::function<float()> random;

 private:
  float Draw();
};

}  // namespace sound
