// QvLogger: the service layer's log wrapper. One per module, each with a fixed prefix put before
// every message, writing to the engine's log stream at the call's kind.
//
//   GetInstance(prefix)         a new wrapper; a prefix without a final space gets one
//   Log / LogWarning / LogError write at kind Log, Warning, Error
//   LogException(e)             write an exception (its type and text) at kind Exception
//   HandleLog(text, stack, type)
//                               add a line to the console's lists (ConsoleLogs); the handler the
//                               console subscribes to the log stream while it is visible
//   SubscribeHandleLog / UnsubscribeHandleLog / HandleLogSubscribed
//                               that subscription, one per process (repeated calls are harmless)
//   Logger()                    the process-wide wrapper with the empty prefix
//
// While the start-up loader runs (QvLoggerConsole::customCodeEnable set, customCodeIsInit not yet)
// each line is also fed to HandleLog by hand, but only while HandleLog is not subscribed: a
// subscribed console already gets the line from the stream, and feeding it twice doubled it.
// Nothing thrown inside a write reaches the caller; it is logged as an exception.
#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace logging {

class QvLogger {
 public:
  static QvLogger GetInstance(std::string_view logPrefix = {});
  static QvLogger& Logger();

  const std::string& logPrefix() const { return logPrefix_; }

  void Log(std::string_view message) const;
  void LogWarning(std::string_view message) const;
  void LogError(std::string_view message) const;
  void LogException(const std::exception& exception) const;
  void LogException(const std::exception_ptr& exception) const;  // null: nothing

  static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  static void SubscribeHandleLog();
  static void UnsubscribeHandleLog();
  static bool HandleLogSubscribed();

  // Desktop builds are the development environment; a device build clears this. Lines carry a
  // leading "[date time] " only here, and only while a live console asks for timestamps.
  static inline std::atomic<bool> developmentEnvironment{true};
  static inline std::atomic<bool> consoleWantsTimestamp{false};

  // "[" + local "YYYY-MM-DD HH:MM:SS" + "] ": the form HandleLog splits off again.
  static std::string TimestampNow();

 private:
  explicit QvLogger(std::string prefix) : logPrefix_(std::move(prefix)) {}
  void Write(engine::LogType type, std::string_view message) const;
  static void FeedWhileStarting(const std::string& text, engine::LogType type);

  std::string logPrefix_;
};

}  // namespace logging
