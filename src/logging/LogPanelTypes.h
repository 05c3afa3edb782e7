// Registers CreateUIPanel and DeviceConsole with the component registry.
#pragma once

namespace logging {

void RegisterLogPanelTypes();

}  // namespace logging
