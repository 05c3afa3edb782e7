// PolicyButton.OnPolicy (for a button): online, the privacy-policy address the native library
// gives is opened through the address opener (which refuses anything but an absolute web
// address); offline, the no-internet message is shown.
// At start the button hides itself when the library gives no address it could open (the desktop's
// mock bridge gives none): a button that does nothing would be worse than none.
#pragma once

#include "engine/core/Object.h"

namespace shell {

class PolicyButton : public engine::Component {
 public:
  void Start() override;
  void OnPolicy();
};

}  // namespace shell
