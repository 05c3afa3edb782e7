// Timed tasks as the frame loop drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Host : public Component {};

// The order of members matters: object is created from engine and host from object, and the engine
// is destroyed after both pointers.
struct World {
  Engine engine;
  GameObject* object = engine.CreateObject("Host");
  Host* host = object->AddComponent<Host>();
  std::vector<std::string> journal;

  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }
};

// The coroutine keeps only a reference to the list, so the list must outlive the task.
Task WaitGame(std::vector<std::string>& j, double s) {
  j.push_back("begin");
  co_await WaitForSeconds{s};
  j.push_back("end");
}
Task WaitReal(std::vector<std::string>& j, double s) {
  co_await WaitForSecondsRealtime{s};
  j.push_back("end");
}

}  // namespace

// Inheriting World lets tests use engine, host and journal directly, while a test can still make
// further worlds of its own.
struct TaskTest : ::testing::Test, World {};

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWait) {
  host->StartTask(WaitGame(journal, 1.0));
  EXPECT_EQ(journal, std::vector<std::string>{"begin"});
}

TEST_F(TaskTest, GameTimeWaitsStopWhileTimeScaleIsZeroRealTimeWaitsDoNot) {
  std::vector<std::string> game, real;
  host->StartTask(WaitGame(game, 0.5));
  host->StartTask(WaitReal(real, 0.5));
  engine.time().timeScale = 0.f;
  // More than enough frames for half a second of real time, yet none of them may count towards the
  // game-time wait.
  Frames(60);
  EXPECT_EQ(game, std::vector<std::string>{"begin"});
  EXPECT_EQ(real, std::vector<std::string>{"end"});
  engine.time().timeScale = 1.f;
  // A frame lasts 1/60 s, so 0.5 s takes 30 frames: after 29 the task still waits, and the next
  // one ends it. The 60 paused frames have added nothing.
  Frames(29);
  EXPECT_EQ(game.size(), 1u);
  Frames(1);
  EXPECT_EQ(game.back(), "end");
}

TEST_F(TaskTest, NextFrameEndOfFrameAndConditionWaits) {
  bool flag = false;
  // State comes in as parameters, which the coroutine frame keeps; captures would stay in the
  // lambda object and be lost with it.
  auto body = [](std::vector<std::string>& j, bool& f) -> Task {
    co_await NextFrame{};
    j.push_back("next");
    co_await EndOfFrame{};
    j.push_back("endOfFrame");
    co_await WaitUntil{[&f] { return f; }};
    j.push_back("condition");
  };
  host->StartTask(body(journal, flag));
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"next", "endOfFrame"}));  // end of frame comes in the same frame
  Frames(3);
  // Three more frames change nothing while the flag is false.
  EXPECT_EQ(journal.size(), 2u);
  flag = true;
  Frames(1);
  EXPECT_EQ(journal.back(), "condition");
}

TEST_F(TaskTest, EndsWhenOwnerIsDestroyedDeactivatedOrStopped) {
  struct Case { const char* name; std::function<void(World&, TaskHandle&)> end; };
  const Case cases[] = {
      {"destroy", [](World& f, TaskHandle&) { f.engine.Destroy(f.object); }},
      {"deactivate", [](World& f, TaskHandle&) { f.object->SetActive(false); }},
      {"handle", [](World&, TaskHandle& h) { h.Stop(); }},
  };
  for (const auto& c : cases) {
    // A fresh world for each case, since the endings destroy or deactivate the object.
    World f;
    std::vector<std::string> j;
    TaskHandle handle = f.host->StartTask(WaitGame(j, 0.1));
    EXPECT_TRUE(handle.IsRunning()) << c.name;
    c.end(f, handle);
    // The wait of 0.1 s is over after about 6 frames, so 30 would surely show an "end" from a task
    // still alive.
    f.Frames(30);
    EXPECT_EQ(j, std::vector<std::string>{"begin"}) << c.name;
    EXPECT_FALSE(handle.IsRunning()) << c.name;
  }
}

TEST_F(TaskTest, InactiveOwnerCannotStartTasks) {
  object->SetActive(false);
  TaskHandle h = host->StartTask(WaitGame(journal, 0.1));
  EXPECT_FALSE(h.IsRunning());
  // Not even "begin" is there: calling the coroutine runs none of its body, and StartTask refused
  // to.
  EXPECT_TRUE(journal.empty());
}

TEST_F(TaskTest, ADueTaskStopsAnotherInTheSameTick) {
  // Both are due in the same frame; the first stops the second, whose frame must not be resumed.
  TaskHandle second;
  // Takes the handle by reference because second is assigned only after this task has started; it
  // is read one frame later.
  auto stopper = [](TaskHandle& victim) -> Task {
    co_await NextFrame{};
    victim.Stop();
  };
  host->StartTask(stopper(second));
  // Even a wait of zero seconds suspends until a later tick, otherwise "end" would already be in
  // the journal.
  second = host->StartTask(WaitGame(journal, 0.0));
  Frames(2);
  EXPECT_EQ(journal, std::vector<std::string>{"begin"});
  // The stopped task must also leave the scheduler's count, not merely stay silent.
  EXPECT_EQ(engine.tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, AwaitingAnInnerTaskRunsItToItsEndFirst) {
  auto inner = [](std::vector<std::string>& j) -> Task {
    j.push_back("inner-begin");
    co_await WaitForSeconds{0.1};
    j.push_back("inner-end");
  };
  auto outer = [inner](std::vector<std::string>& j) -> Task {
    j.push_back("outer-begin");
    // The inner task starts within the same call, up to its own wait, and the outer one continues
    // only after it has finished.
    co_await inner(j);
    j.push_back("outer-end");
  };
  host->StartTask(outer(journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  // 0.1 s is 6 frames; the seventh leaves room for rounding in the summed frame times.
  Frames(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}
