// What the painted-figure preview needs of the figure preview generator (GridPreviewGeneration,
// which derives from this): its preview containers and the operation that builds a figure into them.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "puzzle/Triangle.h"

namespace puzzle {

class IPreviewGenerator : public engine::Component {
 public:
  // The preview containers (the generator's `grid`), in the order cells are created in them.
  virtual std::vector<engine::GameObject*> PreviewContainers() const = 0;
  // Builds a well-formed figure list into every container (GetSize, then Generation).
  virtual void Create(const TriangleList& figure) = 0;
};

}  // namespace puzzle
