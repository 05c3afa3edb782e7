/*
 * Turns decibel settings on a tree of groups into the linear gain a sound is played at. Exposed
 * parameter names lead to a group's stored decibels, and Gain reads those afresh on each call by
 * walking up the parents, so a change needs no pushing down the tree.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) {
  // Written so that NaN falls into the silent branch.
  if (!(decibels > kSilentDecibels)) return 0.f;
  if (decibels >= 0.f) return 1.f;
  // Every 20 dB is a factor of ten: -20 gives 0.1 and -40 gives 0.01.
  return std::pow(10.f, decibels / 20.f);
}

// NaN is tested apart because std::clamp would let it through.
void AudioMixerGroup::SetVolumeDecibels(float decibels) {
  volumeDb_ = std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, 0.f);
}

// A group at -20 dB under a master at -20 dB yields 0.1 * 0.1 = 0.01, and one silent ancestor
// makes the whole product 0.
float AudioMixerGroup::Gain() const {
  float gain = 1.f;
  for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= DecibelsToGain(g->volumeDb_);
  return gain;
}

AudioMixer::AudioMixer(std::string masterName) {
  groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(masterName), nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                                      std::string parameter) {
  auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
  groups_.push_back(group);
  if (!parameter.empty()) Expose(group, std::move(parameter));
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->name() == name) return g;
  return nullptr;
}

void AudioMixer::Expose(const std::shared_ptr<AudioMixerGroup>& group, std::string parameter) {
  // One parameter names one group; a group's earlier name, if any, is dropped.
  std::erase_if(exposed_, [&](const Exposed& e) { return e.group == group || e.parameter == parameter; });
  // Appending after the erase moves a re-exposed group to the end of ExposedParameters.
  exposed_.push_back({std::move(parameter), group});
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  for (auto& e : exposed_)
    if (e.parameter == parameter) {
      e.group->SetVolumeDecibels(decibels);
      return true;
    }
  return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  for (const auto& e : exposed_)
    if (e.parameter == parameter) return e.group->volumeDecibels();
  return std::nullopt;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
  std::vector<std::string> names;
  for (const auto& e : exposed_) names.push_back(e.parameter);
  return names;
}

}  // namespace engine
