#include "engine/core/Task.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using detail::Wait;

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogException(std::string("task ended by an exception: ") + e.what());
  } catch (...) {
    LogException("task ended by an unknown exception");
  }
}

namespace {
const Time& TimeOf(Task::Handle h) { return h.promise().entry->scheduler->time(); }
void SetWait(Task::Handle h, Wait::Kind kind, double until = 0) {
  auto& w = h.promise().wait;
  w.kind = kind;
  w.until = until;
  w.sinceFrame = TimeOf(h).frameCount;
  w.condition = nullptr;
}
}  // namespace

void Task::await_suspend(Handle outer) {
  Handle inner = Release();
  inner.promise().entry = outer.promise().entry;
  SetWait(outer, Wait::Kind::Child);
  outer.promise().entry->stack.push_back(inner);  // the scheduler starts it right after this suspend
}

void WaitForSeconds::await_suspend(Task::Handle h) const { SetWait(h, Wait::Kind::GameTime, TimeOf(h).time + seconds); }
void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
  SetWait(h, Wait::Kind::RealTime, TimeOf(h).realtimeSinceStartup + seconds);
}
void NextFrame::await_suspend(Task::Handle h) const { SetWait(h, Wait::Kind::NextFrame); }
void EndOfFrame::await_suspend(Task::Handle h) const { SetWait(h, Wait::Kind::EndOfFrame); }
void WaitUntil::await_suspend(Task::Handle h) const {
  SetWait(h, Wait::Kind::Condition);
  h.promise().wait.condition = condition;
}

void TaskHandle::Stop() {
  if (scheduler_) scheduler_->Stop(id_);
}
bool TaskHandle::IsRunning() const { return scheduler_ && scheduler_->IsRunning(id_); }

TaskScheduler::~TaskScheduler() {
  for (auto& e : entries_)
    for (auto it = e->stack.rbegin(); it != e->stack.rend(); ++it) it->destroy();
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return {};
  auto entry = std::make_unique<detail::TaskEntry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->scheduler = this;
  entry->stack.push_back(h);
  h.promise().entry = entry.get();
  detail::TaskEntry& ref = *entry;
  entries_.push_back(std::move(entry));
  // Runs synchronously up to the first wait, so the caller sees its first effects at once.
  ++ticking_;
  Run(ref);
  --ticking_;
  const uint64_t id = ref.id;
  Sweep();
  return TaskHandle(this, id);
}

void TaskScheduler::Stop(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
  Sweep();
}

bool TaskScheduler::IsRunning(uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == id && !e->stopped; });
}

void TaskScheduler::StopOwnedBy(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  Sweep();
}

std::size_t TaskScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool TaskScheduler::IsDue(const Wait& w, bool endOfFrame) const {
  if (endOfFrame) return w.kind == Wait::Kind::EndOfFrame;
  if (w.kind == Wait::Kind::EndOfFrame || w.kind == Wait::Kind::Child) return false;
  if (time_.frameCount <= w.sinceFrame) return false;
  switch (w.kind) {
    case Wait::Kind::None:
    case Wait::Kind::NextFrame: return true;
    // The epsilon absorbs summing frame steps: thirty 1/60 s frames make 0.5 s, not 0.49999….
    case Wait::Kind::GameTime: return time_.time >= w.until - 1e-6;
    case Wait::Kind::RealTime: return time_.realtimeSinceStartup >= w.until - 1e-6;
    case Wait::Kind::Condition: return w.condition && w.condition();
    default: return false;
  }
}

// Resumes the innermost task of an entry, then keeps going while inner tasks start or finish,
// so `co_await Inner()` costs no frame of its own.
void TaskScheduler::Run(detail::TaskEntry& entry) {
  while (!entry.stopped && !entry.stack.empty()) {
    const std::size_t depth = entry.stack.size();
    Task::Handle top = entry.stack.back();
    top.resume();
    if (entry.stopped) return;
    if (top.done()) {
      top.destroy();
      entry.stack.pop_back();
      if (entry.stack.empty()) return;
      entry.stack.back().promise().wait.kind = Wait::Kind::None;  // the outer task continues now
      continue;
    }
    if (entry.stack.size() > depth) continue;  // an inner task was pushed: start it
    return;  // suspended on a wait
  }
}

void TaskScheduler::Tick() { RunDue(false); }
void TaskScheduler::TickEndOfFrame() { RunDue(true); }

void TaskScheduler::RunDue(bool endOfFrame) {
  ++ticking_;
  // Tasks started during this pass wait for the next one: iterate over the entries present now.
  const std::size_t count = entries_.size();
  for (std::size_t k = 0; k < count; ++k) {
    detail::TaskEntry& e = *entries_[k];
    if (e.stopped || e.stack.empty()) continue;
    if (IsDue(e.stack.back().promise().wait, endOfFrame)) Run(e);
  }
  --ticking_;
  Sweep();
}

// Frames are destroyed only when no task is running, so a task may stop itself or another safely.
void TaskScheduler::Sweep() {
  if (ticking_ > 0) return;
  for (auto& e : entries_)
    if (e->stack.empty()) e->stopped = true;
  std::vector<std::unique_ptr<detail::TaskEntry>> dead;
  auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
  std::move(it, entries_.end(), std::back_inserter(dead));
  entries_.erase(it, entries_.end());
  for (auto& e : dead)
    for (auto h = e->stack.rbegin(); h != e->stack.rend(); ++h) h->destroy();
}

}  // namespace engine
