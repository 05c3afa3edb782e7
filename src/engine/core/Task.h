// Timed tasks: C++20 coroutines resumed by the frame loop.
//
//   Task Blink(float period) {
//     for (;;) { Toggle(); co_await WaitForSeconds(period); }
//   }
//   handle = StartTask(Blink(0.5f));       // from a component; runs at once up to its first wait
//
// Waits: WaitForSeconds (game time: stops while the time scale is 0), WaitForSecondsRealtime,
// NextFrame, EndOfFrame (after OnGUI of this frame), WaitUntil(condition, checked once a frame),
// and `co_await OtherTask()`, which runs the inner task to its end first.
// A task ends when it returns, when its owner is destroyed or its owner's object deactivated,
// or through TaskHandle::Stop. Ending a suspended task destroys its frame (locals' destructors run).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class TaskScheduler;
struct Time;

namespace detail {
struct TaskEntry;
struct Wait {
  enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Condition, Child } kind = Kind::None;
  double until = 0;
  int64_t sinceFrame = 0;  // waits of a frame never end in that same frame (but EndOfFrame)
  std::function<bool()> condition;
};
}  // namespace detail

class [[nodiscard]] Task {
 public:
  struct promise_type {
    detail::Wait wait;
    detail::TaskEntry* entry = nullptr;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Task() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await inner()` inside another task: the inner task runs now, the outer one resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle outer);
  void await_resume() const noexcept {}

 private:
  explicit Task(Handle h) : handle_(h) {}
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_{};
};

// Awaitables ------------------------------------------------------------------------------------
// Constructors rather than aggregates: clang 14 (the fuzz build) has no parenthesized aggregate init.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

// Names a running task; stopping a finished task does nothing.
class TaskHandle {
 public:
  TaskHandle() = default;
  void Stop();
  bool IsRunning() const;

 private:
  friend class TaskScheduler;
  TaskHandle(TaskScheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}
  TaskScheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
};

namespace detail {
struct TaskEntry {
  uint64_t id = 0;
  Component* owner = nullptr;
  TaskScheduler* scheduler = nullptr;
  std::vector<Task::Handle> stack;  // outermost first; the last one is the one that runs
  bool stopped = false;
};
}  // namespace detail

class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskHandle Start(Component* owner, Task task);
  void Stop(uint64_t id);
  bool IsRunning(uint64_t id) const;
  void StopOwnedBy(const Component* owner);
  std::size_t RunningCount() const;

  // Called by the frame loop: Tick after Update, TickEndOfFrame after OnGUI.
  void Tick();
  void TickEndOfFrame();

  const Time& time() const { return time_; }

 private:
  void RunDue(bool endOfFrame);
  bool IsDue(const detail::Wait& wait, bool endOfFrame) const;
  void Run(detail::TaskEntry& entry);
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<detail::TaskEntry>> entries_;
  uint64_t nextId_ = 1;
  int ticking_ = 0;
};

}  // namespace engine
