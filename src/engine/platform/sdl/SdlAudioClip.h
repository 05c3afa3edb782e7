// What an AudioClip holds on SDL2_mixer: the chunk decoded in the device's format, and copies of
// it resampled for the pitches it was played at.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::sdl {

inline constexpr double kMinPitch = 0.1;  // a slower copy would be huge (a minute at 0.1 is ten)
inline constexpr double kMaxPitch = 3.0;

class SdlAudioClip final : public AudioClip::Native {
 public:
  explicit SdlAudioClip(Mix_Chunk* chunk) : chunk_(chunk) {}
  ~SdlAudioClip() override;
  SdlAudioClip(const SdlAudioClip&) = delete;
  SdlAudioClip& operator=(const SdlAudioClip&) = delete;

  Mix_Chunk* chunk() const { return chunk_; }
  // The chunk to play at `pitch` (clamped to [kMinPitch, kMaxPitch], in steps of 0.01), and the
  // rate that copy actually plays at.
  Mix_Chunk* ChunkFor(double pitch, double& rate);

 private:
  struct Copy {
    std::vector<std::uint8_t> samples;  // owned here: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunk_;
  std::map<long, std::unique_ptr<Copy>> copies_;  // by pitch in hundredths
};

}  // namespace engine::sdl
