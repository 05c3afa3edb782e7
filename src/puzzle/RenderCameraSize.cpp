/*
 * Ties camera size to grid scale: scale 1.5 times start size 12 gives 18.
 */
#include "puzzle/RenderCameraSize.h"

namespace puzzle {

void RenderCameraSize::Update() {
  if (!grid) return;
  currentCameraSize = grid->transform.localScale.x * startCameraSize;
  if (cam) cam->orthographicSize = currentCameraSize;
}

}  // namespace puzzle
