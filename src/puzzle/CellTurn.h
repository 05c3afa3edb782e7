// The half turn between neighbouring cells, kept in [0, 360) so rotations read as 0 or 180.
#pragma once

#include <cmath>

namespace puzzle {

inline float TurnHalf(float degrees) {
  const float turned = std::fmod(degrees + 180.f, 360.f);
  return turned < 0 ? turned + 360.f : turned;
}

}  // namespace puzzle
