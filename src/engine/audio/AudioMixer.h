// Mixer groups: a tree of named groups under one master, each with a volume in decibels that
// scripts reach through an exposed parameter name ("MusicVolume").
//
//   DecibelsToGain(dB)              linear gain 10^(dB/20); -80 dB or below (and NaN) is exactly 0;
//                                   above 0 dB is clamped to 1, since the channel mixer cannot amplify
//   AudioMixer(masterName)          a mixer with its master group
//   AudioMixer::master()            the root group
//   AudioMixer::AddGroup(name, parent, parameter)
//                                   a child group (parent defaults to master); `parameter`, when not
//                                   empty, exposes the group's volume under that name
//   AudioMixer::FindGroup(name)     a group by name, or nullptr
//   AudioMixer::Expose(group, parameter)  exposes (or renames the exposure of) a group's volume
//   AudioMixer::SetFloat(parameter, dB)   false for an unknown parameter; the value is clamped
//                                         to [-80, 0] (NaN counts as -80)
//   AudioMixer::GetFloat(parameter)       the stored value, or nullopt for an unknown parameter
//   AudioMixer::ExposedParameters()       the exposed names, in the order they were exposed
//   AudioMixerGroup::Gain()         the product of the linear gains from this group up to master
//
// Groups are shared: a source holding a group keeps it and its ancestors alive, even past the mixer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr float kSilentDecibels = -80.f;

float DecibelsToGain(float decibels);

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : name_(std::move(name)), parent_(std::move(parent)) {}

  const std::string& name() const { return name_; }
  const AudioMixerGroup* parent() const { return parent_.get(); }

  float volumeDecibels() const { return volumeDb_; }
  void SetVolumeDecibels(float decibels);  // clamped to [-80, 0]
  float Gain() const;

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float volumeDb_ = 0.f;
};

class AudioMixer {
 public:
  explicit AudioMixer(std::string masterName = "Master");

  const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr,
                                            std::string parameter = {});
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  void Expose(const std::shared_ptr<AudioMixerGroup>& group, std::string parameter);

  bool SetFloat(std::string_view parameter, float decibels);
  std::optional<float> GetFloat(std::string_view parameter) const;
  std::vector<std::string> ExposedParameters() const;  // in the order they were exposed

 private:
  struct Exposed {
    std::string parameter;
    std::shared_ptr<AudioMixerGroup> group;
  };
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;  // master first
  std::vector<Exposed> exposed_;
};

}  // namespace engine
