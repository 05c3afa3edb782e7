/*
 * Draws once for whether to play and once for which clip, and takes a pool player only after both.
 */
#include "sound/OneShotRandom.h"

#include <algorithm>
#include <random>

#include "sound/SoundPlayer.h"

namespace sound {

float OneShotRandom::Draw() {
  if (random) return random();
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.f, 1.f)(generator);
}

void OneShotRandom::PlaySound() {
  if (Draw() > chancePlay || clip.empty()) return;
  const auto count = clip.size();
  // With 3 clips a draw of 0.5 gives index 1; a draw of exactly 1 would give 3, so it is held at
  // 2.
  const auto pick = std::min(count - 1, static_cast<std::size_t>(Draw() * static_cast<float>(count)));
  if (auto* player = TakePlayer())
    player->Play(clip[pick], &gameObject(), true, false, audioMixerGroup);
}

}  // namespace sound
