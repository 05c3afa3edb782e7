// Registers the localization components with the engine's registry (once per process, before any
// scene loads; called from the app's registration).
#pragma once

namespace localization {

void RegisterLocalizationTypes();

}  // namespace localization
