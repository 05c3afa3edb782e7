/*
 * Registers a provider that reports the event manager and both debug menus as one JSON object.
 * Each call reads the live state again and keeps nothing between dumps. The two menus go through
 * the same helper, so their members have the same shape.
 */
#include "app/AnalyticsDump.h"

#include "ads/AdsDebugMenu.h"
#include "analytics/EventManager.h"
#include "app/Dump.h"

namespace app {

namespace {

// {"position": the top folder's name, "depth": the stack's size}, or null before the first drawing.
rapidjson::Value MenuState(const analytics::Tallimo::UI::Menu* menu, rapidjson::Document::AllocatorType& a) {
  if (!menu) return rapidjson::Value();
  rapidjson::Value out(rapidjson::kObjectType);
  const std::string& name = menu->current().name;
  out.AddMember("position", rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), a), a);
  // The cast gives rapidjson a fixed-width type it has a constructor for; a plain size_t can be
  // ambiguous on some platforms.
  out.AddMember("depth", static_cast<uint64_t>(menu->depth()), a);
  return out;
}

}  // namespace

void RegisterAnalyticsDump() {
  DumpProviders::Global().Add("analytics", [](engine::Engine&, rapidjson::Value& out, rapidjson::Document::AllocatorType& a) {
    using analytics::Tallimo::EventManager;
    out.SetObject();
    const EventManager* m = EventManager::Instance();
    // Of the manager's values only currentLevel is read through the instance; those from static
    // calls are reported even when loaded is false.
    const std::string level = m ? m->currentLevel : std::string();
    out.AddMember("loaded", m != nullptr, a);
    out.AddMember("caching", EventManager::isCaching(), a);
    out.AddMember("cacheSize", static_cast<uint64_t>(EventManager::cacheSize()), a);
    out.AddMember("currentLevel", rapidjson::Value(level.c_str(), static_cast<rapidjson::SizeType>(level.size()), a), a);
    out.AddMember("generator", EventManager::generatorRunning(), a);
    out.AddMember("menu", MenuState(EventManager::debugMenu(), a), a);
    out.AddMember("adsMenu", MenuState(ads::AdsDebugMenu(), a), a);
  });
}

}  // namespace app
