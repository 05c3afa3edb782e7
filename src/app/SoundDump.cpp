/*
 * Adds two providers to the global dump registry, each filling its own JSON object when a dump
 * calls it. "mixer" reads live parameter values from the mixer asset, while "sounds" keeps no
 * record of its own and rebuilds its answer from the engine's recent log lines, so it reaches back
 * only as far as that log does.
 */
#include "app/SoundDump.h"

#include "app/Dump.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "sound/SoundAssets.h"

namespace app {

void RegisterSoundDump() {
  DumpProviders::Global().Add("mixer", [](engine::Engine& engine, rapidjson::Value& out,
                                          rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const auto mixer = sound::SoundAssets::Of(engine).Mixer("Sounds/Mixer");
    // Without the mixer the member stays an empty object, since SetObject has already run.
    if (!mixer) return;
    for (const std::string& name : mixer->ExposedParameters()) {
      // Copied through the allocator because the name must outlive this loop inside the document.
      rapidjson::Value key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator);
      out.AddMember(key, rapidjson::Value(double(*mixer->GetFloat(name))), allocator);
    }
  });
  // The sounds heard lately, from the log lines every started sound writes ("sound CLIP on PATH"):
  // "heard" lists their clips in order, "last" is the latest one.
  DumpProviders::Global().Add("sounds", [](engine::Engine&, rapidjson::Value& out,
                                           rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    rapidjson::Value heard(rapidjson::kArrayType);
    std::string last;
    for (const std::string& line : engine::LogStream::Instance().Recent(engine::LogStream::kRecentLines)) {
      if (!line.starts_with("sound ")) continue;
      // The search starts at 6, just past "sound ": "sound Pop on A/B" gives end 9 and the clip
      // "Pop". With no further space the rest of the line is taken.
      const std::size_t end = line.find(' ', 6);
      last = line.substr(6, end == std::string::npos ? std::string::npos : end - 6);
      heard.PushBack(rapidjson::Value(last.c_str(), static_cast<rapidjson::SizeType>(last.size()), allocator), allocator);
    }
    out.AddMember("heard", heard, allocator);
    out.AddMember("last", rapidjson::Value(last.c_str(), static_cast<rapidjson::SizeType>(last.size()), allocator), allocator);
  });
}

}  // namespace app
