/*
 * Forwards state-machine calls to one Animator that is looked up on demand, and turns animation
 * names into events for listeners. SetBool and SetTrigger go through Target, so without an
 * Animator they do nothing.
 */
#include "shell/CanvasAnimator.h"

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "shell/LazyInstance.h"

namespace shell {

CanvasAnimator* CanvasAnimator::Instance(engine::Engine& engine) {
  static LazyInstance<CanvasAnimator> instance;
  return instance.Get(engine);
}

engine::Animator* CanvasAnimator::Target() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  // The lookup is tried again on later calls, but warned_ limits the warning to one per component.
  if (!animator && !warned_) {
    warned_ = true;
    engine::LogWarning("CanvasAnimator on \"" + gameObject().Path() + "\": no Animator");
  }
  return animator;
}

void CanvasAnimator::SetBool(const std::string& name, bool value) {
  if (engine::Animator* a = Target()) a->SetBool(name, value);
}

void CanvasAnimator::SetTrigger(const std::string& name) {
  if (engine::Animator* a = Target()) a->SetTrigger(name);
}

void CanvasAnimator::SetFloat(float /*value*/) {}
void CanvasAnimator::SetInt(int /*value*/) {}

void CanvasAnimator::RunAnimation(const std::string& animationName) { runAnimation.Raise(animationName); }
void CanvasAnimator::EndAnimation(const std::string& animationName) { endAnimation.Raise(animationName); }

}  // namespace shell
