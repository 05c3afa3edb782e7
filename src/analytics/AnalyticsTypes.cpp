/*
 * Puts EventManager into the component registry with its two debug switches as fields, and hands
 * the reset between runs on to EventManager::ResetProcessState.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/EventManager.h"
#include "engine/core/Registry.h"

namespace analytics {

void RegisterAnalyticsTypes() {
  using Tallimo::EventManager;
  engine::Registry::Instance().Register<EventManager>("EventManager", [](engine::TypeBuilder<EventManager>& t) {
    t.Field("DebugMode", &EventManager::DebugMode);
    t.Field("DebugMenu", &EventManager::DebugMenu);
  });
}

void ResetAnalyticsProcess() { Tallimo::EventManager::ResetProcessState(); }

}  // namespace analytics
