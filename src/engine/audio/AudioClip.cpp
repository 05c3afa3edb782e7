/*
 * Resolves a resource name to a file and loads it as a clip, passing the reason on through `error`
 * when either step fails.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Resources.h"

namespace engine {

// FromBytes and FromFile live with the platform's decoder (platform/sdl/SdlAudioClip.cpp).

std::shared_ptr<AudioClip> AudioClip::FromResource(const Resources& resources, std::string_view name,
                                                   std::string* error) {
  ResourceError failure;
  const auto path = resources.Find(name, &failure);
  if (!path) {
    if (error) *error = failure.message;
    return nullptr;
  }
  auto clip = FromFile(*path, std::string(name), error);
  // FromFile's own message is kept, behind the resource name that was asked for.
  if (!clip && error) *error = "audio clip \"" + std::string(name) + "\": " + *error;
  return clip;
}

}  // namespace engine
