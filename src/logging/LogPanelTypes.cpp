/*
 * Makes both panel components known to the registry by name; CreateUIPanel exposes nothing
 * further, while DeviceConsole offers saving and refreshing as named operations.
 */
#include "logging/LogPanelTypes.h"

#include "engine/core/Registry.h"
#include "logging/CreateUIPanel.h"
#include "logging/DeviceConsole.h"

namespace logging {

void RegisterLogPanelTypes() {
  auto& r = engine::Registry::Instance();
  r.Register<CreateUIPanel>("CreateUIPanel", [](engine::TypeBuilder<CreateUIPanel>&) {});
  r.Register<DeviceConsole>("DeviceConsole", [](engine::TypeBuilder<DeviceConsole>& t) {
    t.Operation("SaveLog", &DeviceConsole::SaveLog);
    t.Operation("Refresh", &DeviceConsole::Refresh);
  });
}

}  // namespace logging
