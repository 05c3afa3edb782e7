// Registers the logging components with the component registry.
#pragma once

namespace logging {

void RegisterLoggingTypes();

}  // namespace logging
