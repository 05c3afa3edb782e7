/*
 * Loads clips and mixers by resource name and caches them, so that later requests share one
 * object. Clip and Mixer report failure through nullptr and an error text; ClipOrSilence and
 * MixerOrStandIn wrap them, log a failing name once and return a usable object instead. ParseMixer
 * builds the group tree from JSON in a single pass, which makes the order of the groups matter.
 */
#include "sound/SoundAssets.h"

#include <rapidjson/document.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sound {

SoundAssets& SoundAssets::Of(engine::Engine& engine) {
  if (auto* assets = engine.GetSystem<SoundAssets>()) return *assets;
  return *engine.AddSystem(std::make_unique<SoundAssets>(engine));
}

std::shared_ptr<engine::AudioClip> SoundAssets::Clip(const std::string& name, std::string* error) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto clip = engine::AudioClip::FromResource(engine_.resources(), name, error);
  // A clip loaded before the device opened is silent; keep only real ones so a later load can decode.
  if (clip && clip->native()) clips_[name] = clip;
  return clip;
}

std::shared_ptr<engine::AudioClip> SoundAssets::ClipOrSilence(const std::string& name) {
  std::string why;
  if (auto clip = Clip(name, &why)) return clip;
  if (reported_.insert(name).second) engine::LogError(why + "; it plays as silence");
  // The silent clip is not cached, so the next call tries the resource again and can still get the
  // real one.
  return std::make_shared<engine::AudioClip>(name, 0.0, nullptr);
}

std::shared_ptr<engine::AudioMixer> SoundAssets::MixerOrStandIn(const std::string& name) {
  std::string why;
  if (auto mixer = Mixer(name, &why)) return mixer;
  if (reported_.insert(name).second) engine::LogError(why + "; every sound plays through a lone \"Master\" group");
  auto standIn = std::make_shared<engine::AudioMixer>();
  standIns_.insert(standIn.get());
  mixers_[name] = standIn;
  return standIn;
}

bool SoundAssets::IsStandIn(const std::shared_ptr<engine::AudioMixer>& mixer) const {
  return standIns_.count(mixer.get()) > 0;
}

std::shared_ptr<engine::AudioMixer> SoundAssets::Mixer(const std::string& name, std::string* error) {
  if (auto it = mixers_.find(name); it != mixers_.end()) return it->second;
  engine::ResourceError failure;
  const auto text = engine_.resources().LoadText(name, &failure);
  if (!text) {
    if (error) *error = failure.message;
    return nullptr;
  }
  std::string why;
  auto mixer = ParseMixer(*text, &why);
  if (!mixer) {
    if (error) *error = "mixer \"" + name + "\": " + why;
    return nullptr;
  }
  mixers_[name] = mixer;
  return mixer;
}

std::shared_ptr<engine::AudioMixer> SoundAssets::ParseMixer(const std::string& json, std::string* error) {
  auto fail = [error](std::string why) -> std::shared_ptr<engine::AudioMixer> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  rapidjson::Document doc;
  // The iterative parser keeps deeply nested input from using up the call stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (doc.HasParseError() || !doc.IsObject()) return fail("not a JSON object");
  std::string masterName = "Master";
  if (auto m = doc.FindMember("master"); m != doc.MemberEnd()) {
    if (!m->value.IsString()) return fail("\"master\" must be a string");
    masterName = m->value.GetString();
  }
  auto mixer = std::make_shared<engine::AudioMixer>(masterName);
  auto groups = doc.FindMember("groups");
  // A resource without "groups" is valid and gives a mixer with the master alone.
  if (groups == doc.MemberEnd()) return mixer;
  if (!groups->value.IsArray()) return fail("\"groups\" must be a list");
  for (const auto& g : groups->value.GetArray()) {
    if (!g.IsObject() || !g.HasMember("name") || !g["name"].IsString()) return fail("each group needs a \"name\" string");
    const std::string name = g["name"].GetString();
    if (mixer->FindGroup(name)) return fail("group \"" + name + "\" is named twice");
    std::shared_ptr<engine::AudioMixerGroup> parent = mixer->master();
    if (g.HasMember("parent")) {
      if (!g["parent"].IsString()) return fail("group \"" + name + "\": \"parent\" must be a string");
      // Only groups added so far can be found, so a parent must stand before its children in the
      // list. This also rules out cycles.
      parent = mixer->FindGroup(g["parent"].GetString());
      if (!parent) return fail("group \"" + name + "\": no earlier group \"" + g["parent"].GetString() + "\"");
    }
    std::string parameter;
    if (g.HasMember("parameter")) {
      if (!g["parameter"].IsString()) return fail("group \"" + name + "\": \"parameter\" must be a string");
      parameter = g["parameter"].GetString();
      // A value coming back means that an earlier group already exposes this name; volumes are set
      // by parameter name, so it has to be unique.
      if (mixer->GetFloat(parameter)) return fail("parameter \"" + parameter + "\" is exposed twice");
    }
    mixer->AddGroup(name, parent, parameter);
  }
  return mixer;
}

}  // namespace sound
