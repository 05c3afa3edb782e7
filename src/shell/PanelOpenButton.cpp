/*
 * Supplies the opening action for the click handling in PanelKeyButton.
 */
#include "shell/PanelOpenButton.h"

#include "shell/PanelMain.h"

namespace shell {

void PanelOpenButton::Apply(PanelMain& panels) { panels.Active(keyPanel); }

}  // namespace shell
