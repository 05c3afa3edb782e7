// Mixer settings (Sounds/Mixer): a mixer or one reason, never both, never neither.
#include "FuzzText.h"
#include "engine/audio/AudioMixer.h"
#include "sound/SoundAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const auto mixer = sound::SoundAssets::ParseMixer(std::string(fuzz::Text(data, size)), &error);
  FUZZ_CHECK(mixer ? error.empty() : !error.empty());
  if (mixer)
    for (const auto& parameter : mixer->ExposedParameters()) FUZZ_CHECK(mixer->GetFloat(parameter).has_value());
  return 0;
}
