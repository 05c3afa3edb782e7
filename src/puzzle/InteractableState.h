// InteractableState: switches all UI input (controls and grid) on and off around screen animations.
//
//   Instance()            the scene's instance: the first one created while none lived
//   Active() / Deactive() switch the engine's pointer dispatcher (the UI input dispatcher) on / off
//   Active(name)          Active() when `name` is one of animationNameActive (exact match)
//   Deactive(name)        Deactive() when `name` is one of animationNameDeactive
//
// A scene starts with input off: Start calls Deactive(). The dispatcher is an engine system, not a
// scene object, so it is found through the engine rather than held in a field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace puzzle {

class InteractableState : public engine::Component {
 public:
  std::vector<std::string> animationNameActive;
  std::vector<std::string> animationNameDeactive;

  static InteractableState* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override { Deactive(); }

  void Active();
  void Deactive();
  void Active(const std::string& animationName);
  void Deactive(const std::string& animationName);

 private:
  // Weak: an instance of a scene that has been left reads as none.
  static inline engine::Weak<InteractableState> instance_;
};

}  // namespace puzzle
