/*
 * Supplies the closing action for the click handling in PanelKeyButton.
 */
#include "shell/PanelCloseButton.h"

#include "shell/PanelMain.h"

namespace shell {

void PanelCloseButton::Apply(PanelMain& panels) { panels.Deactive(keyPanel); }

}  // namespace shell
