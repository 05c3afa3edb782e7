// The log console's member of the state dump:
//   "console": {"exists", "enableConsole", "visible", "windowSize" ("FullScreen"|"HalfSize"),
//               "isCollapsed", "showStackTrace", "subscribed",
//               "logs": [{"timestamp", "message", "type" (log kind name), "count"}],
//               "collapsedLogs": [the same]}
// The lists are the process-wide ones, null until a line created them.
// Script command `log error|warning|info TEXT` writes a line through the empty-prefix QvLogger.
#pragma once

namespace app {

void RegisterConsoleDump();

}  // namespace app
