/*
 * Writes prefixed messages to the engine's log stream and passes stream lines on to ConsoleLogs.
 * Normally HandleLog receives them as a subscriber; while the console is enabled but not yet
 * initialised, the writing methods call it directly. Failures inside a write are reported through
 * the engine's own functions, not through this logger, so they cannot recurse.
 */
#include "logging/QvLogger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "logging/ConsoleLogs.h"
#include "logging/QvLoggerConsole.h"

namespace logging {

namespace {

// Guards the token below, where 0 means not subscribed.
std::mutex gSubscriptionMutex;
engine::LogStream::Token gSubscription = 0;

std::string TypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free. If demangling fails, the raw
  // type name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

}  // namespace

QvLogger QvLogger::GetInstance(std::string_view logPrefix) {
  std::string prefix(logPrefix);
  // "Net" becomes "Net ", while "Net " and an empty prefix stay as they are.
  if (!prefix.empty() && prefix.back() != ' ') prefix.push_back(' ');
  return QvLogger(std::move(prefix));
}

QvLogger& QvLogger::Logger() {
  static QvLogger logger{std::string()};
  return logger;
}

std::string QvLogger::TimestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  // Yields "[", 19 characters and "] ", the shape ConsoleLogs::SplitTimestamp recognises; a change
  // here must be matched there.
  std::strftime(stamp, sizeof stamp, "[%Y-%m-%d %H:%M:%S] ", &local);
  return stamp;
}

// Keeps lines written before the console has subscribed. The subscription test prevents a line
// from being added twice, and the stack trace is empty on this path.
void QvLogger::FeedWhileStarting(const std::string& text, engine::LogType type) {
  if (QvLoggerConsole::customCodeEnable && !QvLoggerConsole::customCodeIsInit && !HandleLogSubscribed())
    HandleLog(text, std::string(), type);
}

void QvLogger::Write(engine::LogType type, std::string_view message) const {
  try {
    std::string text;
    if (developmentEnvironment && consoleWantsTimestamp) text = TimestampNow();
    text.append(logPrefix_).append(message);
    engine::LogStream::Instance().Write(type, text);
    FeedWhileStarting(text, type);
  } catch (const std::exception& e) {
    engine::LogException(TypeName(e) + ": " + e.what());
  }
}

void QvLogger::Log(std::string_view message) const { Write(engine::LogType::Log, message); }
void QvLogger::LogWarning(std::string_view message) const { Write(engine::LogType::Warning, message); }
void QvLogger::LogError(std::string_view message) const { Write(engine::LogType::Error, message); }

void QvLogger::LogException(const std::exception& exception) const {
  try {
    const std::string text = logPrefix_ + TypeName(exception) + ": " + exception.what();
    engine::LogStream::Instance().Write(engine::LogType::Exception, text);
    FeedWhileStarting(text, engine::LogType::Exception);
  } catch (...) {
    engine::LogException("QvLogger: an exception could not be written");
  }
}

void QvLogger::LogException(const std::exception_ptr& exception) const {
  // A null pointer is ignored, because rethrowing one is undefined behaviour.
  if (!exception) return;
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    LogException(e);
  } catch (...) {
    engine::LogException(logPrefix_ + "unknown exception");
  }
}

void QvLogger::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  ConsoleLogs::Add(logString, stackTrace, type);
}

void QvLogger::SubscribeHandleLog() {
  std::lock_guard lock(gSubscriptionMutex);
  // Repeated calls keep the first subscription, so each line is handled once.
  if (gSubscription == 0) gSubscription = engine::LogStream::Instance().Subscribe(&QvLogger::HandleLog);
}

void QvLogger::UnsubscribeHandleLog() {
  std::lock_guard lock(gSubscriptionMutex);
  if (gSubscription != 0) engine::LogStream::Instance().Unsubscribe(gSubscription);
  gSubscription = 0;
}

bool QvLogger::HandleLogSubscribed() {
  std::lock_guard lock(gSubscriptionMutex);
  return gSubscription != 0;
}

}  // namespace logging
