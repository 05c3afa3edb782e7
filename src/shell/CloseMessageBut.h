// The close button of the no-internet message window: its click calls ShowMessage, which closes
// the window (the name is the button's operation as the scenes wire it).
#pragma once

#include "engine/core/Object.h"

namespace shell {

class CloseMessageBut : public engine::Component {
 public:
  void ShowMessage();
};

}  // namespace shell
