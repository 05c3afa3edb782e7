#include "engine/audio/AudioClip.h"

#include "engine/core/Resources.h"

namespace engine {

// FromBytes lives with the platform's decoder (platform/sdl/SdlAudioClip.cpp).

std::shared_ptr<AudioClip> AudioClip::FromResource(const Resources& resources, std::string_view name,
                                                   std::string* error) {
  ResourceError failure;
  auto bytes = resources.LoadBytes(name, &failure);
  if (!bytes) {
    if (error) *error = failure.message;
    return nullptr;
  }
  auto clip = FromBytes(*bytes, std::string(name), error);
  if (!clip && error) *error = "audio clip \"" + std::string(name) + "\": " + *error;
  return clip;
}

}  // namespace engine
