// StrokePath: the cells a pointer's path crosses between two of its samples, so that a fast stroke
// leaves no holes between the positions the platform happened to report.
//
//   CellsAlong(cam, from, to, withStart)
//                               the cells (objects with a Triangle drawn by `cam`) that the straight
//                               path from `from` to `to` (screen pixels) passes through, in the order
//                               it enters them, and the cell under `to` last. A path that cuts
//                               through less than a tenth of a triangle's side only grazed its
//                               corner and does not count. With `withStart`, the cell under
//                               `from` comes first (the first stretch of a stroke).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace puzzle {

std::vector<engine::GameObject*> CellsAlong(const engine::Camera& cam, engine::Vec2 from, engine::Vec2 to, bool withStart);

}  // namespace puzzle
