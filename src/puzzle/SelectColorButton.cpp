#include "puzzle/SelectColorButton.h"

namespace puzzle {

void SelectColorButton::SelectColor() {
  if (isActveButton) selectColorEvent.Raise({faceMaterial, mode});
}

}  // namespace puzzle
