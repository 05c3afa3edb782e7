// The dump member "analytics": {"loaded", "caching", "cacheSize", "currentLevel", "generator"}.
#pragma once

namespace app {

void RegisterAnalyticsDump();

}  // namespace app
