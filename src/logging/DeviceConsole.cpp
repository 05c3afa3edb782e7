/*
 * Collects log lines from any thread and turns the ones that pass the switches into rows on the
 * main thread. The subscriber made in Awake only appends to a locked inbox; Update empties it each
 * frame into a bounded history and adds rows. The history keeps hidden lines too, so that Refresh
 * can bring them back when a switch changes. Shows is the single test behind the rows, shownLines
 * and the saved file, which keeps all three in agreement.
 */
#include "logging/DeviceConsole.h"

#include <algorithm>
#include <fstream>

#include "engine/Device.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "logging/CreateUIPanel.h"

namespace logging {

bool SwitchMap::Has(const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
}

bool SwitchMap::Get(const std::string& key) const {
  for (const auto& [k, v] : entries_)
    if (k == key) return v;
  return false;
}

void SwitchMap::Set(const std::string& key, bool value) {
  for (auto& [k, v] : entries_)
    if (k == key) {
      v = value;
      return;
    }
  entries_.emplace_back(key, value);
}

bool SwitchMap::AnyOn() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e.second; });
}

namespace {
const char* KindKey(engine::LogType type) {
  switch (type) {
    case engine::LogType::Log: return "log";
    case engine::LogType::Warning: return "warning";
    case engine::LogType::Error: return "error";
    case engine::LogType::Assert: return "assert";
    case engine::LogType::Exception: return "exception";
  }
  return "log";
}
}  // namespace

void DeviceConsole::Awake() {
  // The callback holds the inbox weakly and never touches `this`, so a delivery that arrives late
  // finds either a live inbox or nothing.
  std::weak_ptr<Inbox> inbox = inbox_;
  token_ = engine::LogStream::Instance().Subscribe(
      [inbox](const std::string& text, const std::string& stack, engine::LogType type) {
        if (auto box = inbox.lock()) {
          std::lock_guard lock(box->mutex);
          box->lines.push_back({text, stack, type});
        }
      });
}

void DeviceConsole::OnDestroy() {
  if (token_) engine::LogStream::Instance().Unsubscribe(token_);
  token_ = 0;
}

// The kind test comes first, then the text filters, and a line must pass both. With the initial
// switches no kind is on, so all kinds pass, and "filter" with "Tallimo: " on leaves only lines
// containing that text. With every filter off, the text test is skipped.
bool DeviceConsole::Shows(const Line& line) const {
  static constexpr const char* kKinds[] = {"log", "warning", "error", "assert", "exception"};
  const bool anyKind = std::any_of(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return SETLOG.Get(k); });
  if (anyKind && !SETLOG.Get(KindKey(line.type))) return false;
  if (SETLOG.Get("filter") && SETFIL.AnyOn()) {
    const auto& filters = SETFIL.entries();
    return std::any_of(filters.begin(), filters.end(), [&](const auto& f) {
      return f.second && line.text.find(f.first) != std::string::npos;
    });
  }
  return true;
}

std::vector<std::string> DeviceConsole::shownLines() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (Shows(line)) out.push_back(line.text);
  return out;
}

void DeviceConsole::Update() {
  std::vector<Line> fresh;
  {
    std::lock_guard lock(inbox_->mutex);
    // Swapping keeps the lock short and releases it before rows are built; a line logged on this
    // thread while the mutex was held would lock it a second time.
    fresh.swap(inbox_->lines);
  }
  for (auto& line : fresh) {
    lines_.push_back(std::move(line));
    if (lines_.size() > kMaxLines) {
      // The row goes before its line, which holds the console's reference to it. The 201st line
      // pushes out the oldest, whose row may be absent if it was hidden.
      if (auto* row = lines_.front().row.get()) engine().Destroy(row);
      lines_.pop_front();
    }
    if (Shows(lines_.back())) AddRow(lines_.back());
  }
}

void DeviceConsole::AddRow(Line& line) {
  if (!logContainer) return;
  engine::GameObject* row = CreateUIPanel::LogItem(engine(), CreateUIPanel::TypeLog(line.type));
  row->SetParent(logContainer);
  line.row = row;
  const bool active = SETLOG.Get("active");
  if (auto* text = row->FindChild("TextLoG")) {
    if (auto* t = text->GetComponent<engine::ui::Text>()) {
      t->SetText(line.text);
      t->raycastTarget = active;
    }
  }
  if (auto* stack = row->FindChild("TextStackLoG")) {
    if (auto* t = stack->GetComponent<engine::ui::Text>()) t->SetText(line.stackTrace);
    stack->SetActive(SETLOG.Get("stacktrace"));
  }
}

// Destroys and remakes the rows from oldest to newest, which preserves their order in the list.
void DeviceConsole::Refresh() {
  if (!logContainer) return;
  for (auto& line : lines_) {
    if (auto* row = line.row.get()) engine().Destroy(row);
    // A line that is no longer shown must not keep a reference to its old row.
    line.row.reset();
    if (Shows(line)) AddRow(line);
  }
}

void DeviceConsole::SaveLog() {
  // Cleared first, so each early return leaves the path empty.
  savedPath_.clear();
  const auto folder = engine::DataFolder(engine());
  if (folder.empty()) {
    engine::LogError("DeviceConsole: no user data folder in this run; the log is not saved");
    return;
  }
  const auto path = (folder / kFileName).string();
  const auto shown = shownLines();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : shown) out << line << '\n';
  // Closing flushes the buffer, so the check below also catches a write that fails only at that
  // point.
  out.close();
  if (!out) {
    engine::LogError("DeviceConsole: cannot write " + path);
    return;
  }
  savedPath_ = path;
  engine::LogInfo("DeviceConsole: " + std::to_string(shown.size()) + " lines saved to " + path);
}

}  // namespace logging
