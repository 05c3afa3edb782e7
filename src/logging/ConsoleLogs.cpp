#include "logging/ConsoleLogs.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace logging {

namespace {

std::mutex gMutex;
ConsoleLogs::Lists gLists;

bool Digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

int Number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// "YYYY-MM-DD HH:MM:SS" with each field in its calendar range (day up to the month's length).
bool ValidDateTime(std::string_view s) {
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
  const std::string_view parts[] = {s.substr(0, 4), s.substr(5, 2), s.substr(8, 2),
                                    s.substr(11, 2), s.substr(14, 2), s.substr(17, 2)};
  for (auto p : parts)
    if (!Digits(p)) return false;
  const int year = Number(parts[0]), month = Number(parts[1]), day = Number(parts[2]);
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int maxDay = month == 2 && !leap ? 28 : kDays[month - 1];
  return day <= maxDay && Number(parts[3]) < 24 && Number(parts[4]) < 60 && Number(parts[5]) < 60;
}

}  // namespace

bool ConsoleLogs::SplitTimestamp(std::string_view text, std::string& timestamp, std::string& message) {
  // Only "[" + date-time + "] " opens a stamp: without the closing "] " the message slice would
  // start past the end of the text.
  if (text.size() >= 22 && text[0] == '[' && text[20] == ']' && text[21] == ' ' &&
      ValidDateTime(text.substr(1, 19))) {
    timestamp.assign(text.substr(0, 22));
    message.assign(text.substr(22));
    return true;
  }
  timestamp.clear();
  message.assign(text);
  return false;
}

void ConsoleLogs::Add(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  Log entry;
  SplitTimestamp(logString, entry.timestamp, entry.message);
  entry.stackTrace = stackTrace;
  entry.type = type;

  std::lock_guard lock(gMutex);
  gLists.exist = true;
  auto& logs = gLists.logs;
  auto& collapsed = gLists.collapsedLogs;
  if (logs.size() >= kMaxEntries) logs.erase(logs.begin());
  logs.push_back(entry);

  const auto same = [&](const Log& l) { return l.message == entry.message && l.stackTrace == entry.stackTrace; };
  const int count = static_cast<int>(std::count_if(logs.begin(), logs.end(), same));
  auto found = std::find_if(collapsed.begin(), collapsed.end(), same);
  if (found != collapsed.end()) {
    found->logCount = count;
    return;
  }
  // Evict only to make room for a new entry: evicting first let repeats of a known message shrink
  // the list to one entry.
  if (collapsed.size() >= kMaxEntries) collapsed.erase(collapsed.begin());
  entry.logCount = count;
  collapsed.push_back(std::move(entry));
}

void ConsoleLogs::Clear() {
  std::lock_guard lock(gMutex);
  gLists.logs.clear();
  gLists.collapsedLogs.clear();
}

void ConsoleLogs::Drop() {
  std::lock_guard lock(gMutex);
  gLists = Lists{};
}

ConsoleLogs::Lists ConsoleLogs::Snapshot() {
  std::lock_guard lock(gMutex);
  return gLists;
}

}  // namespace logging
