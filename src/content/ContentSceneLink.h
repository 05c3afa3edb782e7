// ContentSceneLink: a button to a scene that a content package brings. Its object hides itself at
// start while no scene of that name is registered (the package was not loaded); Open() loads it.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace content {

class ContentSceneLink : public engine::Component {
 public:
  std::string sceneName;

  void Start() override;
  void Open();
};

}  // namespace content
