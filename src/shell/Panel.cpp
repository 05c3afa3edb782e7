/*
 * Switches a panel between open and closed, telling the canvas animator first and the listeners
 * last.
 */
#include "shell/Panel.h"

#include "engine/core/Log.h"
#include "shell/CanvasAnimator.h"

namespace shell {

void Panel::Active() {
  if (isActive) return;
  SetParameter(activeName, true);
  // Set before the event, so a listener that calls Active again returns at once instead of raising
  // it endlessly.
  isActive = true;
  activeEvent.Raise();
}

void Panel::Deactive() {
  if (!isActive) return;
  SetParameter(deactiveName, false);
  isActive = false;
  deactiveEvent.Raise();
}

void Panel::SetParameter(const std::string& name, bool value) {
  if (name.empty()) return;  // a panel without a transition of its own
  if (CanvasAnimator* animator = CanvasAnimator::Instance(engine()))
    animator->SetBool(name, value);
  else
    engine::LogWarning("Panel \"" + gameObject().Path() + "\": no CanvasAnimator for \"" + name + "\"");
}

}  // namespace shell
