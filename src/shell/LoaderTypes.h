// Registers the start-up loader with the component registry.
#pragma once

namespace shell {

void RegisterLoaderTypes();

}  // namespace shell
