// Registers every component type of every module with the component registry, once per process,
// before any scene loads.
#pragma once

namespace app {

void RegisterAllTypes();

}  // namespace app
