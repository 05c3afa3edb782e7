/*
 * Turns sound data into what SDL2_mixer can play, and builds the engine's AudioClip objects around
 * it. FromFile leaves a long sound in its file and passes the rest to FromBytes, which checks the
 * data and finds its length, usually without decoding. Decoding then waits for chunk(), and
 * ChunkFor builds on that chunk to make and keep one resampled copy per pitch step. OpenStream
 * serves streamed clips apart from this path. Failed decodes and failed stream opens are
 * remembered separately, so neither is tried twice and neither blocks the other.
 */
#include "engine/platform/sdl/SdlAudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// Dividing a PCM byte count by this gives seconds: 44100 Hz, 16-bit, two channels is 176400 bytes
// a second. The cast comes first so the product is formed in double and cannot overflow an int.
double BytesPerSecond(int frequency, Uint16 format, int channels) {
  return static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}

// Linear interpolation between neighbouring frames; plenty for effects, and cheap.
template <class T>
std::vector<std::uint8_t> Resample(const std::uint8_t* data, std::size_t bytes, int channels, double rate) {
  const std::size_t frameBytes = sizeof(T) * static_cast<std::size_t>(channels);
  const std::size_t frames = bytes / frameBytes;
  // Must come before frames - 1 below, which would wrap around for an unsigned zero.
  if (frames == 0) return {};
  // Counts the output positions that land on or before the last input frame. Five frames at rate 2
  // give floor(4 / 2) + 1 = 3, read at 0, 2 and 4; at rate 0.5 they give 9.
  const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / rate)) + 1;
  std::vector<std::uint8_t> out(outFrames * frameBytes);
  // Copies the sample out of the byte buffer, so the data needs no particular alignment for T.
  auto load = [data](std::size_t index) {
    T v;
    std::memcpy(&v, data + index * sizeof(T), sizeof(T));
    return static_cast<double>(v);
  };
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double pos = static_cast<double>(f) * rate;
    const std::size_t i = std::min(static_cast<std::size_t>(pos), frames - 1);
    // The last frame has no successor, so it is blended with itself rather than read past the end.
    const std::size_t j = std::min(i + 1, frames - 1);
    const double t = pos - static_cast<double>(i);
    for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
      const std::size_t ch = static_cast<std::size_t>(channels);
      double v = load(i * ch + c) * (1.0 - t) + load(j * ch + c) * t;
      // The cast below drops the fraction, which would pull integer samples toward zero.
      if constexpr (std::is_integral_v<T>) v = std::round(v);
      const T sample = static_cast<T>(v);
      std::memcpy(out.data() + (f * ch + c) * sizeof(T), &sample, sizeof(T));
    }
  }
  return out;
}

}  // namespace

// The body runs before the members are destroyed, so the sample vectors in copies_ are still alive
// while their chunks are freed.
SdlAudioClip::~SdlAudioClip() {
  // Freeing a chunk stops the channels playing it, so no channel reads a freed copy.
  for (auto& [key, copy] : copies_) Mix_FreeChunk(copy->chunk);
  Mix_FreeChunk(chunk_);
}

Mix_Chunk* SdlAudioClip::chunk() {
  if (chunk_ || failed_) return chunk_;
  // The final 1 hands the SDL_RWops to the mixer, which closes it whether or not decoding
  // succeeds.
  chunk_ = Mix_LoadWAV_RW(streamed() ? SDL_RWFromFile(file_.c_str(), "rb")
                                     : SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())),
                          1);
  if (!chunk_) {
    failed_ = true;
    LogError("audio clip \"" + name_ + "\": " + Mix_GetError() + "; it plays as silence");
  }
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  // This also happens after a failure, so failed_ has to stop a second attempt on the emptied
  // bytes.
  std::vector<std::uint8_t>().swap(bytes_);
  return chunk_;
}

// Each call opens a separate stream and the clip keeps no pointer to it, so freeing it falls to
// the caller.
Mix_Music* SdlAudioClip::OpenStream() {
  if (streamFailed_) return nullptr;
  Mix_Music* music = Mix_LoadMUS(file_.c_str());
  if (!music) {
    streamFailed_ = true;
    LogError("audio clip \"" + name_ + "\": " + Mix_GetError() + "; it plays as silence");
  }
  return music;
}

Mix_Chunk* SdlAudioClip::ChunkFor(double pitch, double& rate) {
  if (!chunk()) return nullptr;
  // Whole hundredths make a stable map key: pitch 1.234 becomes 123 and rate 1.23, and pitch 5 is
  // clamped to 300.
  const long key = std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0);
  rate = static_cast<double>(key) / 100.0;
  if (key == 100) return chunk_;
  if (auto it = copies_.find(key); it != copies_.end()) return it->second->chunk;

  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Zero means no device is open, so the sample format is unknown. Like the other fallbacks below,
  // this returns the plain chunk and sets rate to 1 to match what will be heard.
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    rate = 1.0;
    return chunk_;
  }
  auto copy = std::make_unique<Copy>();
  if (format == AUDIO_S16SYS)
    copy->samples = Resample<Sint16>(chunk_->abuf, chunk_->alen, channels, rate);
  else if (format == AUDIO_F32SYS)
    copy->samples = Resample<float>(chunk_->abuf, chunk_->alen, channels, rate);
  else {
    LogWarning("audio: no pitch support for device format " + std::to_string(format) + "; playing at pitch 1");
    rate = 1.0;
    return chunk_;
  }
  copy->chunk = copy->samples.empty() ? nullptr
                                      : Mix_QuickLoad_RAW(copy->samples.data(), static_cast<Uint32>(copy->samples.size()));
  if (!copy->chunk) {
    rate = 1.0;
    return chunk_;
  }
  // Taken before copy is moved from. Moving the unique_ptr leaves the Copy itself in place, so the
  // chunk's pointer into samples stays valid.
  Mix_Chunk* chunk = copy->chunk;
  copies_.emplace(key, std::move(copy));
  return chunk;
}

}  // namespace engine::sdl

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string name,
                                                std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = "audio clip \"" + name + "\": " + why;
    return nullptr;
  };
  if (bytes.empty()) return fail("no data");
  // SDL_RWFromConstMem takes its size as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too large");
  const int size = static_cast<int>(bytes.size());

  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    // Opening the file as music reads its header only: it refuses what is not a sound and tells the
    // length, while the samples wait for the first play.
    Mix_Music* probe = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), size), 1);
    if (!probe) return fail(Mix_GetError());
    const double length = Mix_MusicDuration(probe);
    Mix_FreeMusic(probe);
    // A negative duration means the mixer could not tell the length.
    if (length >= 0.0) {
      // The bytes are copied because the span belongs to the caller and decoding happens later.
      auto native = std::make_unique<sdl::SdlAudioClip>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name);
      return std::make_shared<AudioClip>(std::move(name), length, std::move(native));
    }
    // No length in the header: decode now, as a play would.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), size), 1);
    if (!chunk) return fail(Mix_GetError());
    const double decodedLength = chunk->alen / sdl::BytesPerSecond(frequency, format, channels);
    return std::make_shared<AudioClip>(std::move(name), decodedLength, std::make_unique<sdl::SdlAudioClip>(chunk, name));
  }

  // No device: nothing will sound, but a WAV still tells its length (SDL reads it without a device).
  double length = 0.0;
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 bufferLength = 0;
  // Data that SDL cannot read as WAV is no error here: the clip is still made, with length 0 and
  // no native part.
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), size), 1, &wavFormat, &buffer, &bufferLength)) {
    // Uses the file's own format, since SDL_LoadWAV_RW does not convert the samples.
    length = bufferLength / sdl::BytesPerSecond(wavFormat.freq, wavFormat.format, wavFormat.channels);
    SDL_FreeWAV(buffer);
  }
  return std::make_shared<AudioClip>(std::move(name), length, nullptr);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path, std::string name, std::string* error) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    // The header tells the length; a long sound stays in its file.
    if (Mix_Music* probe = Mix_LoadMUS(path.c_str())) {
      const double length = Mix_MusicDuration(probe);
      Mix_FreeMusic(probe);
      // A shorter sound, or one the probe could not open, falls through to being read whole, and
      // FromBytes then reports any error.
      if (length > kStreamedSeconds)
        return std::make_shared<AudioClip>(
            name, length, std::make_unique<sdl::SdlAudioClip>(sdl::SdlAudioClip::StreamedFrom{path.string()}, name));
    }
  }
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    if (error) *error = "audio clip \"" + name + "\": " + path.string() + " could not be read";
    return nullptr;
  }
  return FromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), std::move(name), error);
}

}  // namespace engine
