// Frame time and the clocks that drive it.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// What components read about time. Scaled values stop while timeScale is 0.
// Real time follows the clock in full; a frame's deltas, and the game time they add up to, are
// capped at the clock's maxFrameDelta, so a stall does not teleport motion.
struct Time {
  float timeScale = 1.f;
  float deltaTime = 0.f;          // scaled duration of this frame, capped
  float unscaledDeltaTime = 0.f;  // real duration of this frame, capped
  double time = 0.0;              // scaled time since start (the sum of deltaTime)
  double realtimeSinceStartup = 0.0;  // the clock's time, uncapped
  double timeSinceLevelLoad = 0.0;  // scaled time since the active scene loaded
  int64_t frameCount = 0;

  // The cap for a clock that may stall.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  void Advance(double realDelta, double maxDelta);
  void ResetLevelTime() { timeSinceLevelLoad = 0.0; }
};

// A clock answers how much real time passed since the previous frame.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Advance() = 0;
  // The longest frame the game is told about; a longer one is a stall.
  virtual double maxFrameDelta() const { return Time::kMaxDelta; }
};

// Wall-clock time, for a real window.
class RealClock final : public Clock {
 public:
  double Advance() override;

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

// Every frame lasts exactly `step` seconds of real time: headless runs are deterministic.
// A chosen step is never a stall, so the game gets all of it.
class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double Advance() override { return step_; }
  double maxFrameDelta() const override { return step_; }
  double step() const { return step_; }

 private:
  double step_;
};

}  // namespace engine
