// QvLoggerConsole: the on-screen log console (a plug-in of the start-up loader). This header holds
// its process-wide switches; the lists live in ConsoleLogs.
//
//   customCodeEnable   the loader runs the console: its settings come from the cc values
//   customCodeIsInit   start-up has finished (until then QvLogger feeds lines by hand)
#pragma once

#include <atomic>

namespace logging {

class QvLoggerConsole {
 public:
  static inline std::atomic<bool> customCodeEnable{false};
  static inline std::atomic<bool> customCodeIsInit{false};
};

}  // namespace logging
