#include "shell/Escape.h"

#include "engine/ui/Selectable.h"

namespace shell {

void Escape::OnEscape() {
  escEvent.Raise();
  // "As if pressed": a hidden or non-interactable button cannot be pressed, so it is not clicked.
  if (button && button->isActiveAndEnabled() && button->IsInteractable()) button->onClick.Raise();
}

}  // namespace shell
