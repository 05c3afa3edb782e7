// A sound (WAV or OGG) ready to play.
//
//   AudioClip::FromBytes(bytes, name, error)        a whole file held in memory
//   AudioClip::FromFile(path, name, error)          a sound file; one longer than kStreamedSeconds is
//                                                   left in its file and streamed from it at each play
//   AudioClip::FromResource(resources, name, error) the same, for a resource by name ("Sounds/tap")
//   clip.name()                                     the name it was loaded under
//   clip.length()                                   duration in seconds at pitch 1
//
// Decoding needs the audio device to be open (the platform reads the header at load, to refuse bad
// data and tell the length, and converts the sound to the device's format once, at its first play). Without a device a WAV still loads, with its length, as a silent clip; any
// other bytes are accepted unchecked as a silent clip of length 0. Bad data with a device open is
// refused: nullptr, and `error` says why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Resources;

class AudioClip {
 public:
  // Music-long: decoded whole in the device's format it would take about 1 MiB (6 s of 44.1 kHz stereo).
  static constexpr double kStreamedSeconds = 6.0;

  // What the platform keeps for a clip (its decoded samples and caches).
  class Native {
   public:
    virtual ~Native() = default;
    virtual bool decoded() const = 0;  // the samples are decoded (done at the first play)
    virtual bool streamed() const { return false; }  // played from its file, never decoded whole
  };

  AudioClip(std::string name, double length, std::unique_ptr<Native> native)
      : name_(std::move(name)), length_(length), native_(std::move(native)) {}

  static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string name,
                                              std::string* error = nullptr);
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path, std::string name,
                                             std::string* error = nullptr);
  static std::shared_ptr<AudioClip> FromResource(const Resources& resources, std::string_view name,
                                                 std::string* error = nullptr);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  Native* native() const { return native_.get(); }  // null for a silent clip

 private:
  std::string name_;
  double length_;
  std::unique_ptr<Native> native_;
};

}  // namespace engine
