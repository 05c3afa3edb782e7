// The bridge between the shell and the canvas' animation state machine.
//
//   Instance(engine)        the stored canvas animator, or the first live one in the loaded scenes
//   animator                the state machine; null: the Animator on this object, found on first use
//   SetBool(name, v), SetTrigger(name)   forwarded to the animator
//   SetFloat(v), SetInt(v)  accepted and ignored: the canvas' state machine has no such parameters
//   RunAnimation(name)      raises runAnimation with the name; EndAnimation(name) raises endAnimation
// The scene wires the animator's stateStarted/stateEnded (or any other source) to RunAnimation and
// EndAnimation, so listeners learn which screen animation begins and ends.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace shell {

using RunAnimation = engine::Event<const std::string&>;
using EndAnimation = engine::Event<const std::string&>;

class CanvasAnimator : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  ::shell::RunAnimation runAnimation;
  ::shell::EndAnimation endAnimation;

  static CanvasAnimator* Instance(engine::Engine& engine);

  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void SetFloat(float value);
  void SetInt(int value);
  void RunAnimation(const std::string& animationName);
  void EndAnimation(const std::string& animationName);

 private:
  engine::Animator* Target();
  bool warned_ = false;
};

}  // namespace shell
