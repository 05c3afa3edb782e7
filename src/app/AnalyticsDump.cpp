#include "app/AnalyticsDump.h"

#include "analytics/EventManager.h"
#include "app/Dump.h"

namespace app {

void RegisterAnalyticsDump() {
  DumpProviders::Global().Add("analytics", [](engine::Engine&, rapidjson::Value& out, rapidjson::Document::AllocatorType& a) {
    using analytics::Tallimo::EventManager;
    out.SetObject();
    const EventManager* m = EventManager::Instance();
    const std::string level = m ? m->currentLevel : std::string();
    out.AddMember("loaded", m != nullptr, a);
    out.AddMember("caching", EventManager::isCaching(), a);
    out.AddMember("cacheSize", static_cast<uint64_t>(EventManager::cacheSize()), a);
    out.AddMember("currentLevel", rapidjson::Value(level.c_str(), static_cast<rapidjson::SizeType>(level.size()), a), a);
    out.AddMember("generator", EventManager::generatorRunning(), a);
  });
}

}  // namespace app
