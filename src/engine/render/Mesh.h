// Meshes and the component that draws one with a shared material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A flat triangle list in the object's local space (y up).
struct Mesh {
  std::string name;
  std::vector<Vec2> vertices;
  std::vector<uint16_t> indices;  // three per triangle

  // Built-in meshes by name. "triangle": an equilateral triangle of unit side pointing right
  // (+x), centred on its bounding box (x in ±√3/4, y in ±1/2). Turned 180 degrees about its
  // centre it points left, so cells of √3/2 × 1/2 laid out as a checkerboard of the two turns
  // tile the plane with no gap: each cell's triangle shares its slanted edges with the cells
  // above and below and its vertical edge with a side neighbour.
  // "quad": a unit square centred on the origin. Unknown names give nullptr.
  static std::shared_ptr<const Mesh> Builtin(std::string_view name);
};

// Draws its mesh with its material under every camera whose layer mask holds the object's layer.
// Within a camera, lower sortingOrder draws first; equal orders draw in creation order.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  MaterialRef material;
  int sortingOrder = 0;

  // True when the screen-space point lies inside one of the mesh's triangles as drawn by
  // `objectToScreen` (edges count as inside).
  bool Contains(const Affine2& objectToScreen, Vec2 screenPoint) const;
};

}  // namespace engine
