// Registers the configuration components with the component registry.
#pragma once

namespace config {

void RegisterConfigTypes();

}  // namespace config
