// CheckStateFigure: the win check's comparison of two figure lists.
//
//   Equal(a, b)   same length, and entry by entry the same i, j, direction and material
//                 (identity): the figure drawn anywhere its triangles point as the level's do.
//                 Both lists must be row-major over their bounding boxes; two empty lists are equal.
#pragma once

#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class CheckStateFigure : public engine::Component {
 public:
  bool Equal(const TriangleList& matrix_0, const TriangleList& matrix_1) const;
};

}  // namespace puzzle
