/*
 * Steps each rectangle from its own scale, so rectangles that start at different scales stay apart
 * until a limit stops them.
 */
#include "puzzle/GridZoom.h"

namespace puzzle {

void GridZoom::SetDelta(float value) {
  for (engine::GameObject* rect : grid) {
    if (!rect) continue;
    const float step = sensitivity * value;
    engine::Vec3 s = rect->transform.localScale + engine::Vec3{step, step, step};
    if (s.x > maxScale || s.y > maxScale || s.z > maxScale) s = {maxScale, maxScale, maxScale};
    // Tested last, so minScale wins should the limits cross.
    if (s.x < minScale || s.y < minScale || s.z < minScale) s = {minScale, minScale, minScale};
    currentScale = s;
    rect->transform.localScale = s;
  }
}

}  // namespace puzzle
