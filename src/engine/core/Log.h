// The process-wide log stream. Every line goes to every subscriber with its kind; the sinks
// (stderr, the rotating log file) are subscribers like any other.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Numeric values are part of the contract: subscribers and the console filter on them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class LogStream {
 public:
  using Callback = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;
  using Token = std::size_t;

  static LogStream& Instance();

  // Delivers to every subscriber in subscription order, outside the lock, so any thread may write.
  // A line written by a subscriber while it is being called is kept in Recent() but not delivered,
  // so a subscriber that logs cannot recurse.
  void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  // Tokens start at 1; 0 is never a subscription. A subscriber removed during a delivery is not
  // called again by that delivery (one already running on another thread may still finish).
  Token Subscribe(Callback callback);
  void Unsubscribe(Token token);

  // The most recent lines (text only), oldest first; kept for `dump` and the console.
  static constexpr std::size_t kRecentLines = 200;
  std::vector<std::string> Recent(std::size_t count) const;

 private:
  struct Subscriber { Token token; Callback callback; };
  mutable std::mutex mutex_;
  std::vector<Subscriber> subscribers_;
  std::deque<std::string> recent_;
  Token next_ = 1;
  // The recursion guard is per thread (in Log.cpp): a shared flag would drop the lines that other
  // threads write while one thread is delivering.
};

// `text` with control bytes (NUL, newline, DEL ...) shown as \xNN, so a name or value from outside
// stays on its message's one line.
std::string Printable(std::string_view text);

// Shorthands used throughout the code.
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogException(std::string_view text, std::string_view stackTrace = {});

// Sinks. The stderr sink prints lines whose kind is at or above `minLevel` in severity
// (Error, Assert, Exception are always shown; "warning" adds warnings; "info" adds plain lines;
// "off" shows nothing). Lines read "[kind] text", a stack trace, if any, on the lines after.
enum class LogLevel { Error, Warning, Info, Off };
bool ParseLogLevel(std::string_view text, LogLevel& out);  // "error", "warning", "info", "off"
bool LevelShows(LogLevel level, LogType type);             // the stderr sink's filter

LogStream::Token AttachStderrSink(LogLevel level);

// Appends every line to `path`; when the file passes `maxBytes` it is renamed to `path.1`
// (replacing an older one) and a fresh file begins, so the log never holds more than 2 * maxBytes
// (a single line longer than maxBytes is still written whole). Lines read
// "YYYY-MM-DD HH:MM:SS [kind] text", local time, flushed one by one. Creates the parent folder;
// returns 0 (and writes a warning) when the file cannot be opened.
LogStream::Token AttachFileSink(const std::string& path, std::size_t maxBytes = 1 << 20);

}  // namespace engine
