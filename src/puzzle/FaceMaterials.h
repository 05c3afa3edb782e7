// The four shared materials a scene sets up once, and the faces of the figure texts they stand for.
#pragma once

#include "engine/render/Material.h"
#include "puzzle/FigureText.h"

namespace puzzle {

struct FaceMaterials {
  engine::MaterialRef top, left, right, clear;

  // Face::None gives no material.
  engine::MaterialRef Of(Face face) const {
    switch (face) {
      case Face::Top: return top;
      case Face::Left: return left;
      case Face::Right: return right;
      case Face::Clear: return clear;
      default: return nullptr;
    }
  }
  // By identity; any material other than top, left and right counts as clear.
  Face FaceOf(const engine::MaterialRef& material) const {
    if (material && material == top) return Face::Top;
    if (material && material == left) return Face::Left;
    if (material && material == right) return Face::Right;
    return Face::Clear;
  }
};

}  // namespace puzzle
