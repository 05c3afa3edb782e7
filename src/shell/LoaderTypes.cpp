/*
 * Describes the start-up loader to the engine's registry, pairing its type name and settings with
 * strings.
 */
#include "shell/LoaderTypes.h"

#include "engine/core/Registry.h"
#include "shell/CustomResourcesManager.h"

namespace shell {

// Adds to the registry's shared instance, so its effect outlasts the call.
void RegisterLoaderTypes() {
  auto& r = engine::Registry::Instance();
  using M = CustomResourcesManager;
  // The strings are tied to the members only in this function; renaming a member in C++ leaves its
  // registered name as it was.
  r.Register<M>("CustomResourcesManager", [](engine::TypeBuilder<M>& t) {
    t.Field("customCodeSceneName", &M::customCodeSceneName);
    t.Field("shouldLoadNextScene", &M::shouldLoadNextScene);
    t.Field("debugMenu", &M::debugMenu);
    t.Field("assetBundlesNextSceneName", &M::assetBundlesNextSceneName);
    t.Field("tallimoDebugMode", &M::tallimoDebugMode);
    // The plug-in table's throwParameters functions later copy settings such as this one into the
    // plug-ins' static fields.
    t.Field("qvEventsAutoInterstitial", &M::qvEventsAutoInterstitial);
    t.Field("qvEventsAdAtStart", &M::qvEventsAdAtStart);
    t.Field("qvEventsStartScreenOpacity", &M::qvEventsStartScreenOpacity);
    t.Field("qvEventsDebugMode", &M::qvEventsDebugMode);
    t.Field("qvEventsAutoPause", &M::qvEventsAutoPause);
    t.Field("enableLogConsole", &M::enableLogConsole);
    t.Field("consoleFontSize", &M::consoleFontSize);
    t.Field("consoleShakeAcceleration", &M::consoleShakeAcceleration);
    t.Field("cqsCustomMode", &M::cqsCustomMode);
    t.Field("enableAssetBundles", &M::enableAssetBundles);
    // This switch and the three after it are the ones the plug-in table refers to by member
    // pointer.
    t.Field("enableTallimo", &M::enableTallimo);
    t.Field("enableQvEvents", &M::enableQvEvents);
    t.Field("enableQvLogger", &M::enableQvLogger);
    t.Field("enableCustomQualitySetup", &M::enableCustomQualitySetup);
  });
}

}  // namespace shell
