/*
 * Adds the "plugins" and "quality" members to the global dump providers. Each provider looks its
 * objects up when it is called, so it reports the state of that moment and has to cope with a
 * missing loader or setup. Missing objects show as false, empty or null values under the same
 * keys, so a reader finds the full set of keys either way.
 */
#include "app/PluginsDump.h"

#include "app/Dump.h"
#include "config/CustomQualitySetup.h"
#include "config/QvParseJsonConfig.h"
#include "engine/core/Engine.h"
#include "engine/render/Quality.h"
#include "shell/CustomResourcesManager.h"

namespace app {

namespace {

using Alloc = rapidjson::Document::AllocatorType;

rapidjson::Value Str(const std::string& text, Alloc& a) {
  // Passing the allocator makes rapidjson copy the characters, so the value may outlive `text`;
  // the explicit size keeps embedded NUL characters.
  return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), a);
}

const char* PageName(shell::DebugMenuState state) {
  switch (state) {
    case shell::DebugMenuState::QvEvents: return "QvEvents";
    case shell::DebugMenuState::Tallimo: return "Tallimo";
    default: return "Main";
  }
}

}  // namespace

void RegisterPluginsDump() {
  DumpProviders::Global().Add("plugins", [](engine::Engine&, rapidjson::Value& out, Alloc& a) {
    using shell::CustomResourcesManager;
    out.SetObject();
    const CustomResourcesManager* loader = CustomResourcesManager::Instance();
    out.AddMember("exists", loader != nullptr, a);
    rapidjson::Value classes(rapidjson::kArrayType), objects(rapidjson::kArrayType);
    if (loader) {
      for (const auto& c : loader->classes) classes.PushBack(Str(c, a), a);
      if (auto* parser = config::QvConfigsParser::QvParseJsonConfig::instance.get())
        objects.PushBack(Str(parser->gameObject().name(), a), a);
      for (const auto* o : loader->pluginObjects()) objects.PushBack(Str(o->name(), a), a);
    }
    out.AddMember("classes", classes, a);
    out.AddMember("pluginsNames", Str(loader ? loader->pluginsNames : std::string(), a), a);
    out.AddMember("isInit", CustomResourcesManager::isInit, a);
    out.AddMember("debugMenu", loader && loader->debugMenu, a);
    // StringRef stores just the pointer, which works because PageName returns string literals.
    // Without a loader the page reads "Main", the same as for a closed or default menu state.
    out.AddMember("debugMenuState", rapidjson::StringRef(PageName(loader ? loader->debugMenuState : shell::DebugMenuState::Main)), a);
    out.AddMember("objects", objects, a);
  });
  DumpProviders::Global().Add("quality", [](engine::Engine& engine, rapidjson::Value& out, Alloc& a) {
    out.SetObject();
    const auto* setup = engine.FindObjectOfType<config::CustomQualitySetup>();
    // No setup and an empty testInfo both come out as null, so a reader cannot tell them apart.
    out.AddMember("testInfo", setup && !setup->testInfo.empty() ? Str(setup->testInfo, a) : rapidjson::Value(), a);
    const int level = engine::QualitySettings::GetQualityLevel();
    out.AddMember("qualityLevel", level, a);
    out.AddMember("qualityName", Str(engine::QualitySettings::names()[static_cast<std::size_t>(level)], a), a);
    out.AddMember("masterTextureLimit", engine::QualitySettings::masterTextureLimit(), a);
    out.AddMember("deviceMemoryMB", static_cast<int64_t>(engine::DeviceMemoryMB()), a);
  });
}

}  // namespace app
