// Audio content of one engine, loaded once by resource name and shared by every scene:
//
//   SoundAssets::Of(engine)          the engine's store (added as an engine system on first use)
//   Clip("Sounds/paint", error)      a decoded clip, or nullptr with `error` saying why
//   Mixer("Sounds/Mixer", error)     a mixer built from a JSON resource, or nullptr with `error`
//   ClipOrSilence(name)              Clip, or for a missing or undecodable one a silent stand-in
//                                    of length 0 (one error line per name)
//   MixerOrStandIn(name)             Mixer, or for a missing or malformed one a mixer of a lone
//                                    "Master" group (one error line per name); IsStandIn says which
//
// A scene names its sounds; one bad file then costs only its own sound, never the scene.
//
// One mixer object per name, so the music that survives scene changes and the volume sliders of
// any scene act on the same groups. A mixer resource:
//   {"master": "Master",
//    "groups": [{"name": "Music", "parent": "Master", "parameter": "MusicVolume"}, …]}
// "parent" defaults to the master; "parameter" (optional) exposes the group's volume in dB.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"

namespace engine {
class AudioClip;
class AudioMixer;
}  // namespace engine

namespace sound {

class SoundAssets final : public engine::EngineSystem {
 public:
  explicit SoundAssets(engine::Engine& engine) : engine_(engine) {}

  static SoundAssets& Of(engine::Engine& engine);

  std::shared_ptr<engine::AudioClip> Clip(const std::string& name, std::string* error = nullptr);
  std::shared_ptr<engine::AudioMixer> Mixer(const std::string& name, std::string* error = nullptr);
  std::shared_ptr<engine::AudioClip> ClipOrSilence(const std::string& name);
  std::shared_ptr<engine::AudioMixer> MixerOrStandIn(const std::string& name);
  bool IsStandIn(const std::shared_ptr<engine::AudioMixer>& mixer) const;

  // Builds a mixer from the text of a mixer resource; nullptr with `error` when it does not fit.
  static std::shared_ptr<engine::AudioMixer> ParseMixer(const std::string& json, std::string* error);

 private:
  engine::Engine& engine_;
  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
  std::unordered_map<std::string, std::shared_ptr<engine::AudioMixer>> mixers_;
  std::unordered_set<std::string> reported_;            // names whose failure was logged
  std::unordered_set<const engine::AudioMixer*> standIns_;
};

}  // namespace sound
