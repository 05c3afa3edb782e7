// The start-up loader's and the quality setup's members of the state dump:
//   "plugins": {"exists", "classes": [...], "pluginsNames", "isInit", "debugMenu",
//               "debugMenuState" ("Main"|"QvEvents"|"Tallimo"), "objects": [names of the live
//               plug-in objects, the parser first]}
//   "quality": {"testInfo" (null until chosen), "qualityLevel", "qualityName", "masterTextureLimit",
//               "deviceMemoryMB"}
#pragma once

namespace app {

void RegisterPluginsDump();

}  // namespace app
