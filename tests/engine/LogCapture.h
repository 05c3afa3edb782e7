// Collects what the log stream delivers while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace enginetest {

struct LoggedLine {
  std::string text;
  std::string stack;
  engine::LogType type;
};

class LogCapture {
 public:
  LogCapture()
      : token_(engine::LogStream::Instance().Subscribe(
            [this](const std::string& text, const std::string& stack, engine::LogType type) {
              // Lines may be logged from several threads, so the callback locks as the readers do.
              std::lock_guard lock(mutex_);
              lines_.push_back({text, stack, type});
            })) {}
  ~LogCapture() { engine::LogStream::Instance().Unsubscribe(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LoggedLine> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> Of(engine::LogType type) const {
    std::vector<std::string> out;
    // Works on the copy from Lines(), which has already released the mutex. Locking here as well
    // would deadlock, since std::mutex is not recursive.
    for (const auto& line : Lines()) {
      if (line.type == type) out.push_back(line.text);
    }
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<LoggedLine> lines_;
  // Declared last so that the mutex and the vector exist before its initializer subscribes.
  engine::LogStream::Token token_;
};

}  // namespace enginetest
