/*
 * Fans each log line out from LogStream to its subscribers, the stderr and file sinks among them.
 * Write stores the text in the recent list and copies the subscriber list under the mutex, then
 * calls the callbacks on the writing thread with the mutex released. That release lets a callback
 * subscribe, unsubscribe or log without deadlock. The file sink has its own mutex, because several
 * threads can deliver at once, and tracks its size to decide when to rotate.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

// Set while this thread is inside a delivery; other threads keep delivering normally.
thread_local bool tDelivering = false;

// Prefix "[log] ", text "hi" and stack "at f\n" give "[log] hi\nat f\n": one newline ending the
// stack is dropped so that no blank line follows.
std::string FormatLine(std::string_view prefix, std::string_view text, std::string_view stack) {
  std::string line;
  line.reserve(prefix.size() + text.size() + stack.size() + 2);
  line.append(prefix).append(text);
  if (!stack.empty()) {
    line.push_back('\n');
    line.append(stack);
    if (line.back() == '\n') line.pop_back();
  }
  line.push_back('\n');
  return line;
}

// The file sink's state lives behind a shared pointer so that a delivery still running on another
// thread keeps it alive after the sink is unsubscribed.
class FileSink {
 public:
  FileSink(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}
  ~FileSink() {
    if (file_) std::fclose(file_);
  }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  bool Open() {
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) return false;
    std::fseek(file_, 0, SEEK_END);
    const long at = std::ftell(file_);
    // An existing file's length counts towards the limit, so appending after a restart still
    // rotates on time; a failed ftell (-1) counts as 0.
    size_ = at > 0 ? static_cast<std::size_t>(at) : 0;
    return true;
  }

  void Write(const std::string& text, const std::string& stack, LogType type) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a local struct; localtime's shared buffer could be overwritten by another
    // thread, and the lock is not yet held here.
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    const std::string line =
        FormatLine(std::string(stamp) + " [" + LogTypeName(type) + "] ", text, stack);

    std::lock_guard lock(mutex_);
    // Rotate before the line would pass the limit, so the current file stays within maxBytes.
    if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
    if (!file_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) == line.size()) size_ += line.size();
    std::fflush(file_);
  }

 private:
  // Call with mutex_ held and file_ open.
  void Rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    // If the rename failed, truncating still keeps the size bounded.
    file_ = std::fopen(path_.c_str(), ec ? "wb" : "ab");
    // Also covers a failed reopen: at size 0 Write does not rotate again, so fclose never receives
    // a null file.
    size_ = 0;
  }

  std::mutex mutex_;
  std::string path_;
  std::size_t maxBytes_;
  std::FILE* file_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "log";
    case LogType::Exception: return "exception";
  }
  return "unknown";
}

LogStream& LogStream::Instance() {
  static LogStream stream;
  return stream;
}

void LogStream::Write(LogType type, std::string_view text, std::string_view stackTrace) {
  std::vector<Subscriber> snapshot;
  {
    std::lock_guard lock(mutex_);
    recent_.emplace_back(text);
    while (recent_.size() > kRecentLines) recent_.pop_front();
    // Checked after the line is stored, so a nested line is kept, and before the copy, which it
    // does not need.
    if (tDelivering) return;
    snapshot = subscribers_;
  }

  // Callbacks take std::string references, so one copy serves them all.
  const std::string textCopy(text);
  const std::string stackCopy(stackTrace);
  tDelivering = true;
  for (const Subscriber& s : snapshot) {
    {
      // Looks the token up again for each subscriber, since an earlier callback or another thread
      // may have removed it after the snapshot.
      std::lock_guard lock(mutex_);
      const bool live = std::any_of(subscribers_.begin(), subscribers_.end(),
                                    [&](const Subscriber& x) { return x.token == s.token; });
      if (!live) continue;
    }
    try {
      s.callback(textCopy, stackCopy, type);
    } catch (...) {
      // A failing subscriber must not keep the others from their line.
    }
  }
  // Reached even when a callback throws; left set, the flag would stop all later deliveries from
  // this thread.
  tDelivering = false;
}

LogStream::Token LogStream::Subscribe(Callback callback) {
  std::lock_guard lock(mutex_);
  const Token token = next_++;
  subscribers_.push_back({token, std::move(callback)});
  return token;
}

void LogStream::Unsubscribe(Token token) {
  std::lock_guard lock(mutex_);
  std::erase_if(subscribers_, [token](const Subscriber& s) { return s.token == token; });
}

std::vector<std::string> LogStream::Recent(std::size_t count) const {
  std::lock_guard lock(mutex_);
  // Clamped so the start iterator cannot fall before the beginning: asking for 10 of 3 lines
  // returns all 3.
  const std::size_t n = std::min(count, recent_.size());
  return {recent_.end() - static_cast<std::ptrdiff_t>(n), recent_.end()};
}

void LogInfo(std::string_view text) { LogStream::Instance().Write(LogType::Log, text); }
void LogWarning(std::string_view text) { LogStream::Instance().Write(LogType::Warning, text); }
void LogError(std::string_view text) { LogStream::Instance().Write(LogType::Error, text); }
void LogException(std::string_view text, std::string_view stackTrace) {
  LogStream::Instance().Write(LogType::Exception, text, stackTrace);
}

// The match is exact and case-sensitive; on false, out keeps its old value.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"error", LogLevel::Error}, {"warning", LogLevel::Warning},
      {"info", LogLevel::Info},   {"off", LogLevel::Off}};
  for (const auto& [name, level] : kNames) {
    if (text == name) {
      out = level;
      return true;
    }
  }
  return false;
}

// Comparing numbers would not work, as LogType is not in severity order: Exception is 4 and passes
// the Error level, Log is 3 and does not.
bool LevelShows(LogLevel level, LogType type) {
  switch (level) {
    case LogLevel::Off: return false;
    case LogLevel::Info: return true;
    case LogLevel::Warning: return type != LogType::Log;
    case LogLevel::Error: return type != LogType::Log && type != LogType::Warning;
  }
  return false;
}

LogStream::Token AttachStderrSink(LogLevel level) {
  return LogStream::Instance().Subscribe(
      [level](const std::string& text, const std::string& stack, LogType type) {
        if (!LevelShows(level, type)) return;
        const std::string line =
            FormatLine(std::string("[") + LogTypeName(type) + "] ", text, stack);
        // One fwrite per line: stdio locks the stream, so lines from two threads do not interleave.
        std::fwrite(line.data(), 1, line.size(), stderr);
      });
}

LogStream::Token AttachFileSink(const std::string& path, std::size_t maxBytes) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // The error code is not checked here; a folder that could not be created shows up as a failed
  // Open below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  auto sink = std::make_shared<FileSink>(path, maxBytes);
  if (!sink->Open()) {
    LogWarning("log: cannot open the log file " + path + "; lines go to the other sinks only");
    return 0;
  }
  return LogStream::Instance().Subscribe(
      [sink](const std::string& text, const std::string& stack, LogType type) {
        sink->Write(text, stack, type);
      });
}

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control bytes
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      // The high half comes first: a newline, 0x0a, gives digits 0 and a.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
