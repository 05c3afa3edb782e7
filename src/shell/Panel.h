// One screen of the user interface inside the main canvas, shown and hidden through the canvas
// animator's boolean parameters.
//
//   isActive       the panel is shown
//   activeName     boolean parameter set to true when the panel opens ("" sets nothing)
//   deactiveName   boolean parameter set to false when the panel closes ("" sets nothing)
//   activeEvent    raised after the panel opened; deactiveEvent after it closed
//   Active()       opens; nothing when already open
//   Deactive()     closes; nothing when already closed
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace shell {

class Panel : public engine::Component {
 public:
  bool isActive = false;
  std::string activeName;
  std::string deactiveName;
  engine::Event<> activeEvent;
  engine::Event<> deactiveEvent;

  virtual void Active();
  virtual void Deactive();

 private:
  void SetParameter(const std::string& name, bool value);
};

}  // namespace shell
