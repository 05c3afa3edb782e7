// Registers the content package's component types with the engine's registry; once per process,
// before any scene loads. Called from the app's registration.
#pragma once

namespace content {

void RegisterContentTypes();

}  // namespace content
