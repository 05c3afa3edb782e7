// Event<Args...>: callbacks called synchronously in connection order.
//
// A raise works on the list as it was when the raise began: a callback connected during a raise
// is first called by the next raise, and one disconnected during a raise is still called by the
// raise in progress. Copy-on-write keeps a raise free of allocation.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Connection = std::size_t;

  Event() = default;
  Event(const Event&) = delete;  // copies would share or split listeners silently
  Event& operator=(const Event&) = delete;

  Connection Connect(Callback callback) {
    auto next = std::make_shared<Slots>(slots_ ? *slots_ : Slots{});
    next->push_back({++lastId_, std::move(callback)});
    slots_ = std::move(next);
    return lastId_;
  }

  void Disconnect(Connection id) {
    if (!slots_) return;
    auto next = std::make_shared<Slots>();
    for (const auto& s : *slots_)
      if (s.id != id) next->push_back(s);
    slots_ = std::move(next);
  }

  void DisconnectAll() { slots_.reset(); }

  bool HasListeners() const { return slots_ && !slots_->empty(); }
  std::size_t ListenerCount() const { return slots_ ? slots_->size() : 0; }

  void Raise(Args... args) const {
    const std::shared_ptr<const Slots> snapshot = slots_;
    if (!snapshot) return;
    for (const auto& s : *snapshot) s.callback(args...);
  }

 private:
  struct Slot { Connection id; Callback callback; };
  using Slots = std::vector<Slot>;
  std::shared_ptr<const Slots> slots_;
  Connection lastId_ = 0;
};

}  // namespace engine
