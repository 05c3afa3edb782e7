/*
 * Checks that raising an event calls its listeners in connection order, with the raised value,
 * over the list as it stood when the raise began. Where order matters, listeners append to a local
 * vector, so order and count are compared at once. Nothing is shared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;

TEST(Event, CallsInConnectionOrderWithThePayload) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, ARaiseUsesTheListAsItWasWhenItBegan) {
  Event<> e;
  std::vector<std::string> calls;
  Event<>::Connection second = 0;
  e.Connect([&] {
    calls.push_back("first");
    e.Disconnect(second);                               // still called by this raise
    e.Connect([&] { calls.push_back("late"); });        // first called by the next raise
  });
  second = e.Connect([&] { calls.push_back("second"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // The first listener runs again, disconnecting a handle already gone and connecting another
  // "late" that has to wait.
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, ReportsListeners) {
  Event<> e;
  EXPECT_FALSE(e.HasListeners());
  const auto c = e.Connect([] {});
  EXPECT_TRUE(e.HasListeners());
  e.Disconnect(c);
  EXPECT_FALSE(e.HasListeners());
  e.Raise();  // no listeners: nothing to do, no crash
}
