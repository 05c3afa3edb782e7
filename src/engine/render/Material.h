// A shared rendering material. Scenes create their materials once and hand the same object to
// every renderer and component that needs it; materials are compared by identity (pointer),
// never by content, so two materials of the same colour are still different materials.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct Material {
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;  // optional; multiplied by `color`
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
