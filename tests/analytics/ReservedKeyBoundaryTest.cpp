// A reserved payload key thrown out of a click handler or a timed task stops at the engine's
// component boundary: logged as an exception with its message, and the frames go on.
#include <gtest/gtest.h>

#include "analytics/EventManager.h"
#include "engine/InputTestScene.h"
#include "engine/LogCapture.h"
#include "engine/core/Task.h"

namespace {

using analytics::Tallimo::EventManager;

class ReservedClick : public engine::Component, public engine::IPointerHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const engine::PointerEventData&) override {
    ++clicks;
    EventManager::LogEvent("e", analytics::EventData{{"custom_event_name", "x"}});
  }
};

engine::Task ReservedLater() {
  co_await engine::WaitForSeconds{0.01};
  EventManager::LogTimedEvent("t", analytics::EventData{{"end_timed_event", "x"}});
}

class ReservedKeyBoundary : public inputtest::InputScene {};

TEST_F(ReservedKeyBoundary, AClickAndATaskThatThrowAreLoggedAndTheFramesGoOn) {
  EventManager::ResetProcessState();
  enginetest::LogCapture lines;
  inputtest::Recorder* target = AddTarget("Target", {540, 960});
  auto* clicker = target->gameObject().AddComponent<ReservedClick>();
  clicker->StartTask(ReservedLater());
  for (int round = 0; round < 2; ++round) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 0, {540, 960});
    engine.Step();
    PushMouse(SDL_MOUSEBUTTONUP, 0, {540, 960});
    engine.Step();
  }
  EXPECT_EQ(clicker->clicks, 2);
  // The recorder beside the thrower still heard both clicks.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Target:click 0"), 2);
  const auto exceptions = lines.Of(engine::LogType::Exception);
  ASSERT_EQ(exceptions.size(), 3u);
  std::size_t clicks = 0, timed = 0;
  for (const auto& e : exceptions) {
    clicks += e.find("Target") != std::string::npos && e.find("Нельзя использовать custom_event_name") != std::string::npos;
    timed += e.find("task") != std::string::npos && e.find("Нельзя использовать end_timed_event") != std::string::npos;
  }
  EXPECT_EQ(clicks, 2u);
  EXPECT_EQ(timed, 1u);
  EXPECT_EQ(EventManager::cacheSize(), 0u);
  EventManager::ResetProcessState();
}

}  // namespace
