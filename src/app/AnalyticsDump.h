// The dump member "analytics": {"loaded", "caching", "cacheSize", "currentLevel", "generator",
// "menu", "adsMenu"}: each debug menu's {"position", "depth"} (the top folder's name and the number
// of folders on its stack), null before its first drawing.
#pragma once

namespace app {

void RegisterAnalyticsDump();

}  // namespace app
