// A button that opens the panel `keyPanel` through the live panel manager.
#pragma once

#include "shell/PanelKeyButton.h"

namespace shell {

class PanelOpenButton : public PanelKeyButton {
 protected:
  void Apply(PanelMain& panels) override;
};

}  // namespace shell
