// The advertising layer's member of the state dump:
//   "ads": {"isInit", "currentLevel", "ListenerReady", "shown", "firstShow", "indexStatus",
//           "isInternet", "needToPause", "previousTimeScale", "audioPaused", "noInternetShown"}
// currentLevel is the scene the manager last saw (empty before it started); noInternetShown is the
// no-internet window's state in the loaded scene (false without one).
#pragma once

namespace app {

void RegisterAdsDump();

}  // namespace app
