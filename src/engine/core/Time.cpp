/*
 * Measures the real time between frames and turns it into the capped, scaled and running times
 * that components read.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

double RealClock::Advance() {
  const auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0.0;
  }
  const double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}

void Time::Advance(double realDelta, double maxDelta) {
  const double real = std::max(realDelta, 0.0);
  // With a 0.5 s frame, a 0.2 s cap and timeScale 0.5, deltaTime is 0.1 while realtimeSinceStartup
  // gains 0.5.
  const double frame = std::min(real, maxDelta);
  const double scaled = frame * std::max(0.f, timeScale);
  unscaledDeltaTime = static_cast<float>(frame);
  deltaTime = static_cast<float>(scaled);
  realtimeSinceStartup += real;
  time += scaled;
  timeSinceLevelLoad += scaled;
  ++frameCount;
}

}  // namespace engine
