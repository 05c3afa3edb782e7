/*
 * Switches the engine's pointer dispatcher on or off, directly or when an animation's name is
 * listed; the named overloads end in the plain ones, and without a dispatcher nothing happens.
 */
#include "puzzle/InteractableState.h"

#include <algorithm>

#include "engine/input/Pointer.h"

namespace puzzle {

namespace {
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void InteractableState::Awake() {
  // A living instance keeps its place; a later one is not published through Instance().
  if (!instance_) instance_ = this;
}

void InteractableState::Active() {
  if (auto* input = engine::PointerDispatcher::Of(engine())) input->SetEnabled(true);
}

void InteractableState::Deactive() {
  if (auto* input = engine::PointerDispatcher::Of(engine())) input->SetEnabled(false);
}

void InteractableState::Active(const std::string& animationName) {
  if (Contains(animationNameActive, animationName)) Active();
}

void InteractableState::Deactive(const std::string& animationName) {
  if (Contains(animationNameDeactive, animationName)) Deactive();
}

}  // namespace puzzle
