/*
 * Connects a button's click to Apply, which the derived class defines as opening or closing.
 */
#include "shell/PanelKeyButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "shell/PanelMain.h"

namespace shell {

void PanelKeyButton::Start() {
  // A button set in the scene takes precedence over the one on this object.
  if (!button) button = gameObject().GetComponent<engine::ui::Button>();
  if (!button) {
    engine::LogWarning("Panel button on \"" + gameObject().Path() + "\": no Button to attach to");
    return;
  }
  click_.Attach(*button, [this] { Click(); });
}

void PanelKeyButton::Click() {
  // Looked up at each click, so the manager may appear or change after Start.
  if (PanelMain* panels = PanelMain::Instance(engine()))
    Apply(*panels);
  else
    engine::LogWarning("Panel button on \"" + gameObject().Path() + "\": no PanelMain for \"" + keyPanel + "\"");
}

}  // namespace shell
