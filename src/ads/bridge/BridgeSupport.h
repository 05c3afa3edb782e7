// What every ads bridge shares: the advertising manager's logger and the screen it reports.
//
//   EventsLog()           the logger with the prefix "QvEvents: ", made on first use (the bridges'
//                         debug lines and failures go through it)
//   SetScreenSource(fn)   where the bridges read the screen (the app installs the engine's);
//                         without one the screen is 0 wide with the orientation "Unknown"
//   CurrentScreen()
//   TruthText(b)          "True" or "False", as the debug lines write truth values
#pragma once

#include <functional>
#include <string>

#include "logging/QvLogger.h"

namespace ads {

const logging::QvLogger& EventsLog();

struct ScreenInfo {
  int width = 0;                      // pixels
  std::string orientation = "Unknown";  // "Portrait" or "Landscape" when known
};
void SetScreenSource(std::function<ScreenInfo()> source);
ScreenInfo CurrentScreen();

inline const char* TruthText(bool value) { return value ? "True" : "False"; }

// The name the debug lines give the truth-value type.
inline constexpr const char* kTruthTypeName = "bool";

}  // namespace ads
