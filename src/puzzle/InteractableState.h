// InteractableState: switches all UI input (controls and grid) on and off around screen animations.
//
//   Instance()            the scene's instance: the first one created while none lived
//   Active() / Deactive() enable / disable eventSystem (the input dispatcher)
//   Active(name)          Active() when `name` is one of animationNameActive (exact match)
//   Deactive(name)        Deactive() when `name` is one of animationNameDeactive
//
// A scene starts with input off: Start calls Deactive().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace puzzle {

class InteractableState : public engine::Component {
 public:
  std::vector<std::string> animationNameActive;
  std::vector<std::string> animationNameDeactive;
  engine::Weak<engine::Component> eventSystem;

  static InteractableState* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override { Deactive(); }

  void Active();
  void Deactive();
  void Active(std::string_view animationName);
  void Deactive(std::string_view animationName);

 private:
  // Weak: an instance of a scene that has been left reads as none.
  static inline engine::Weak<InteractableState> instance_;
};

}  // namespace puzzle
