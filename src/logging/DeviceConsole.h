// DeviceConsole: the log viewer that CreateUIPanel builds around it. It lists log lines as rows
// (CreateUIPanel::LogItem) in the panel's LogContainer, newest last, and keeps the two switch maps
// the settings panel edits, in their initial order:
//
//   SETLOG  "log", "warning", "error", "assert", "exception"   the kinds listed; with none of
//                                                               the five on, every kind is listed
//           "stacktrace"   rows open with their stack trace shown
//           "active"       row texts take clicks (a click shows or hides the row's stack trace)
//           "filter"       only lines containing one of the SETFIL texts that are on (when any is)
//   SETFIL  text -> on    ("Tallimo: " on, "test" off at first)
//
//   Refresh()    rebuilds the rows from the kept lines (after a map changes)
//   SaveLog()    writes the lines listed now, one per line, to "device_console.log" in the user
//                data folder (savedPath()), or an error line
//   shownLines() the lines listed now
// Lines come from the log stream while the console lives; the newest kMaxLines are kept.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace logging {

// A map of switches that keeps its entries in the order they were added.
class SwitchMap {
 public:
  SwitchMap(std::initializer_list<std::pair<std::string, bool>> entries) : entries_(entries) {}
  bool Has(const std::string& key) const;
  bool Get(const std::string& key) const;  // false for a missing key
  void Set(const std::string& key, bool value);  // adds a missing key at the end
  bool AnyOn() const;
  const std::vector<std::pair<std::string, bool>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, bool>> entries_;
};

class DeviceConsole : public engine::Component {
 public:
  static constexpr std::size_t kMaxLines = 200;
  static constexpr const char* kFileName = "device_console.log";

  SwitchMap SETLOG{{"log", false}, {"warning", false}, {"error", false}, {"assert", false},
                   {"exception", false}, {"stacktrace", false}, {"active", false}, {"filter", true}};
  SwitchMap SETFIL{{"Tallimo: ", true}, {"test", false}};

  engine::GameObject* logContainer = nullptr;

  struct Line {
    std::string text;
    std::string stackTrace;
    engine::LogType type;
    engine::Weak<engine::GameObject> row;  // its row while it is listed
  };

  void Refresh();
  void SaveLog();
  const std::string& savedPath() const { return savedPath_; }  // of the last SaveLog; empty on a failure
  std::vector<std::string> shownLines() const;
  bool Shows(const Line& line) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AddRow(Line& line);

  engine::LogStream::Token token_ = 0;
  std::string savedPath_;
  std::deque<Line> lines_;
  // Lines from the log stream (any thread), taken on the main thread each frame; shared so a
  // delivery still running elsewhere after the console is gone writes into live memory.
  struct Inbox {
    std::mutex mutex;
    std::vector<Line> lines;
  };
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace logging
