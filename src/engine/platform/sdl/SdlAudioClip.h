// What an AudioClip holds on SDL2_mixer: the file's bytes, the chunk decoded from them in the
// device's format at first play (a clip that never plays is never decoded), and copies of it
// resampled for the pitches it was played at. A long clip holds only its file's path instead and is
// streamed from the file (SdlAudio plays it as the mixer's music); it is decoded whole only when it
// must play on a channel (the music is taken, or a pitch other than 1).
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::sdl {

inline constexpr double kMinPitch = 0.1;  // a slower copy would be huge (a minute at 0.1 is ten)
inline constexpr double kMaxPitch = 3.0;

class SdlAudioClip final : public AudioClip::Native {
 public:
  SdlAudioClip(std::vector<std::uint8_t> bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}
  SdlAudioClip(Mix_Chunk* decoded, std::string name) : name_(std::move(name)), chunk_(decoded) {}
  struct StreamedFrom {
    std::string path;
  };
  SdlAudioClip(StreamedFrom file, std::string name) : file_(std::move(file.path)), name_(std::move(name)) {}
  ~SdlAudioClip() override;
  SdlAudioClip(const SdlAudioClip&) = delete;
  SdlAudioClip& operator=(const SdlAudioClip&) = delete;

  // The decoded chunk, decoded now on first use; null (after one error line naming the clip) when
  // the bytes do not decode.
  Mix_Chunk* chunk();
  bool decoded() const override { return chunk_ != nullptr; }
  // The chunk to play at `pitch` (clamped to [kMinPitch, kMaxPitch], in steps of 0.01), and the
  // rate that copy actually plays at; null as chunk().
  Mix_Chunk* ChunkFor(double pitch, double& rate);

  bool streamed() const override { return !file_.empty(); }
  // A new stream of a streamed clip's file; null (after one error line naming the clip) when it
  // cannot be opened.
  Mix_Music* OpenStream();

 private:
  struct Copy {
    std::vector<std::uint8_t> samples;  // owned here: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* chunk = nullptr;
  };
  std::vector<std::uint8_t> bytes_;  // freed once decoded
  std::string file_;                 // a streamed clip's file
  std::string name_;
  Mix_Chunk* chunk_ = nullptr;
  bool failed_ = false;
  bool streamFailed_ = false;
  std::map<long, std::unique_ptr<Copy>> copies_;  // by pitch in hundredths
};

}  // namespace engine::sdl
