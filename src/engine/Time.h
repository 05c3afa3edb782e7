// Frame time and the clocks that drive it.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// A clock answers how much real time passed since the previous frame.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Advance() = 0;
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
class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
  double Advance() override { return step_; }
  double step() const { return step_; }

 private:
  double step_;
};

// What components read about time. Scaled values stop while timeScale is 0.
struct Time {
  float timeScale = 1.f;
  float deltaTime = 0.f;          // scaled duration of this frame
  float unscaledDeltaTime = 0.f;  // real duration of this frame
  double time = 0.0;              // scaled time since start
  double realtimeSinceStartup = 0.0;
  double timeSinceLevelLoad = 0.0;  // scaled time since the active scene loaded
  int64_t frameCount = 0;

  // A real frame longer than this is treated as this long, so a stall does not teleport motion.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  void Advance(double realDelta);
  void ResetLevelTime() { timeSinceLevelLoad = 0.0; }
};

}  // namespace engine
