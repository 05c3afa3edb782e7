// PolicyButton.OnPolicy (for a button): online, the privacy-policy address the native library
// gives is opened through the address opener (which refuses anything but an absolute web
// address); offline, the no-internet message is shown.
#pragma once

#include "engine/core/Object.h"

namespace shell {

class PolicyButton : public engine::Component {
 public:
  void OnPolicy();
};

}  // namespace shell
