// A button that closes the panel `keyPanel` through the live panel manager.
#pragma once

#include "shell/PanelKeyButton.h"

namespace shell {

class PanelCloseButton : public PanelKeyButton {
 protected:
  void Apply(PanelMain& panels) override;
};

}  // namespace shell
