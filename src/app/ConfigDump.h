// The configuration's member of the state dump:
//   "config": {"isInit", "failed",
//              "QvBuildParamsInside": {bundle, innerID, platform, language, hasBanner, build_type, _loaded},
//              "QvProjectInfoInside": {availableLanguages, resolutions, bannerMethod, bannerPosition {x, y},
//                                      orientation, customQualitySettings [{ram, qualityLevel,
//                                      masterTextureLimit}], disableAutoInterstitial, advertisingAtTheStart,
//                                      startScreenOpacity, enableQvLoggerConsole, customCodeDebug,
//                                      debugModeForPlugins, interstitialDelay, autoInterstitialScenes,
//                                      eventConsole, app_id, balancer_app_id, offers_app_id, _loaded}}
// Both stores as the program holds them: a field not yet set is null.
#pragma once

#include <rapidjson/document.h>

namespace app {

void RegisterConfigDump();
// The "config" member alone (tests compare it between runs).
void FillConfigDump(rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator);

}  // namespace app
