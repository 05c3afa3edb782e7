// How the sound module's values appear in scene files (see engine/core/RegistryValues.h):
//
//   audio clip      "Sounds/paint" (a resource name) or null; loaded when the scene loads
//   mixer           "Sounds/Mixer" (a mixer resource, see SoundAssets.h)
//   mixer group     {"mixer": "Sounds/Mixer", "group": "Effects"} or null
//   PoolObject      {"template": {"template": "SoundPlayer"}, "initCount": 2}
//
// Clips and mixers come from the engine being loaded into, so each engine shares one copy of each.
#pragma once

#include <memory>
#include <string>

#include "engine/core/RegistryValues.h"
#include "sound/PoolObject.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;

template <>
struct ValueTraits<std::shared_ptr<AudioClip>> : NoRemap {
  static std::string Name();
  static bool Read(const JsonValue& v, ReadContext& ctx, std::shared_ptr<AudioClip>& out, ReadError& e);
  static void Write(const std::shared_ptr<AudioClip>& clip, JsonWriter& w);
};

template <>
struct ValueTraits<std::shared_ptr<AudioMixer>> : NoRemap {
  static std::string Name();
  static bool Read(const JsonValue& v, ReadContext& ctx, std::shared_ptr<AudioMixer>& out, ReadError& e);
  static void Write(const std::shared_ptr<AudioMixer>& mixer, JsonWriter& w);
};

template <>
struct ValueTraits<std::shared_ptr<AudioMixerGroup>> : NoRemap {
  static std::string Name();
  static bool Read(const JsonValue& v, ReadContext& ctx, std::shared_ptr<AudioMixerGroup>& out, ReadError& e);
  static void Write(const std::shared_ptr<AudioMixerGroup>& group, JsonWriter& w);
};

template <>
struct ValueTraits<sound::PoolObject> {
  static std::string Name();
  static bool Read(const JsonValue& v, ReadContext& ctx, sound::PoolObject& out, ReadError& e);
  static void Write(const sound::PoolObject& entry, JsonWriter& w);
  static void Remap(sound::PoolObject& entry, const RefRemap& r);
};

}  // namespace engine
