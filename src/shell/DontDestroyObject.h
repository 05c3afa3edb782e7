// DontDestroyObject: its object (with the root above it and everything below) survives scene
// changes; marked when the component is created.
#pragma once

#include "engine/core/Object.h"

namespace shell {

class DontDestroyObject : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace shell
