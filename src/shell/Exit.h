// The exit button's operation: asks the platform to quit the application.
#pragma once

#include "engine/core/Object.h"

namespace shell {

class Exit : public engine::Component {
 public:
  void ApplicationQuit();
};

}  // namespace shell
