// The console's process-wide lists: `logs` (recent lines, oldest first) and `collapsedLogs` (one
// entry per distinct message and stack trace, with how many of the recent lines share it), each at
// most kMaxEntries long. Lines arrive on whatever thread writes to the log stream while the main
// thread draws, so the lists sit behind a lock and are read as a copy.
//
//   Add(logString, stackTrace, type)   the console's HandleLog step
//   Clear()                            empty both lists (the console's "Clear")
//   Drop()                             forget both lists (console switched off); Add recreates them
//   Snapshot()                         a copy of both lists and whether they exist
//   SplitTimestamp(text, stamp, msg)   "[" + 19-character date-time + "] " + rest → stamp and rest;
//                                      false (text kept whole) for any other shape
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace logging {

// One console entry.
struct Log {
  std::string timestamp;  // "[date time] " when the line carried one, else empty
  std::string message;
  std::string stackTrace;
  engine::LogType type = engine::LogType::Log;
  int logCount = 1;
};

class ConsoleLogs {
 public:
  static constexpr std::size_t kMaxEntries = 30;

  struct Lists {
    bool exist = false;
    std::vector<Log> logs;
    std::vector<Log> collapsedLogs;
  };

  static void Add(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  static void Clear();
  static void Drop();
  static Lists Snapshot();

  static bool SplitTimestamp(std::string_view text, std::string& timestamp, std::string& message);
};

}  // namespace logging
