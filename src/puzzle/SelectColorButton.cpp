/*
 * Announces a material and brush mode when its Button is clicked.
 */
#include "puzzle/SelectColorButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace puzzle {

void SelectColorButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    click_.Attach(*button, [this] { SelectColor(); });
  else
    engine::LogWarning("SelectColorButton on \"" + gameObject().Path() + "\": no Button to attach to");
  if (!isGetImageColor) return;
  if (!image) image = gameObject().GetComponent<engine::ui::Image>();
  if (image) color = image->color;
}

void SelectColorButton::SelectColor() {
  // The flag is checked at each click, so switching the button off needs no detaching and takes
  // effect at once.
  if (isActveButton) selectColorEvent.Raise({faceMaterial, mode});
}

}  // namespace puzzle
