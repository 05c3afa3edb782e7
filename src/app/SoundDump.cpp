#include "app/SoundDump.h"

#include "app/Dump.h"
#include "engine/audio/AudioMixer.h"
#include "sound/SoundAssets.h"

namespace app {

void RegisterSoundDump() {
  DumpProviders::Global().Add("mixer", [](engine::Engine& engine, rapidjson::Value& out,
                                          rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const auto mixer = sound::SoundAssets::Of(engine).Mixer("Sounds/Mixer");
    if (!mixer) return;
    for (const std::string& name : mixer->ExposedParameters()) {
      rapidjson::Value key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator);
      out.AddMember(key, rapidjson::Value(double(*mixer->GetFloat(name))), allocator);
    }
  });
}

}  // namespace app
