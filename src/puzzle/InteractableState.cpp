#include "puzzle/InteractableState.h"

#include <algorithm>

namespace puzzle {

void InteractableState::Awake() {
  if (!instance_) instance_ = this;
}

void InteractableState::Active() {
  if (auto* input = eventSystem.get()) input->SetEnabled(true);
}

void InteractableState::Deactive() {
  if (auto* input = eventSystem.get()) input->SetEnabled(false);
}

void InteractableState::Active(std::string_view animationName) {
  if (std::find(animationNameActive.begin(), animationNameActive.end(), animationName) != animationNameActive.end())
    Active();
}

void InteractableState::Deactive(std::string_view animationName) {
  if (std::find(animationNameDeactive.begin(), animationNameDeactive.end(), animationName) !=
      animationNameDeactive.end())
    Deactive();
}

}  // namespace puzzle
