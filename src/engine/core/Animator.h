// Animator: a state machine whose states tween properties of its object and of named children.
//
//   AnimatorController        states, transitions, parameters; read from the component's
//                             "controller" member in a scene file (format below)
//   Animator                  the component that plays a controller
//     SetTrigger(name)        sets a trigger; it stays set until a transition consumes it or
//                             ResetTrigger clears it (a trigger no transition uses waits)
//     ResetTrigger(name)      clears a trigger
//     SetBool(name, v)        sets a boolean parameter; GetBool(name) reads it
//     Play(state)             enters a state at once (the current one ends first)
//     SetController(c)        replaces the controller and starts its default state
//     currentState()          the name of the playing state ("" before the first)
//     stateTime()             seconds spent in it, capped at its duration
//     stateStarted/Ended      raised with the state's name; see "Order of events"
//     unscaled                real time instead of game time (runs while the time scale is 0)
//   RegisterAnimator()        registers "Animator" with the component registry
//
// Scene file: {"type": "Animator", "unscaled": false, "controller": {
//   "parameters": {"Open": "trigger", "Visible": false},   // "trigger", or a bool's start value
//   "default": "Hidden",                                   // optional: the first state otherwise
//   "states": {
//     "Hidden":  {"tracks": [{"property": "active", "to": false}]},
//     "Opening": {"duration": 0.3, "ease": "OutBack", "tracks": [
//        {"property": "active", "to": true},
//        {"property": "scale", "from": 0.8, "to": 1},
//        {"path": "Panel", "property": "opacity", "from": 0, "to": 1, "ease": "Linear"},
//        {"path": "Panel/Title", "property": "position", "to": [0, 40]}]},
//     "Open": {}},
//   "transitions": [
//     {"from": "Hidden", "to": "Opening", "trigger": "Open"},
//     {"from": "Opening", "to": "Open", "exitTime": true},
//     {"from": "*", "to": "Hidden", "when": {"Visible": false}}]}}
//
// States: "duration" (seconds, 0 by default), "ease" (an engine::Ease name, Linear by default),
// "tracks". A track animates "property" of the object at "path" (relative to the animator's
// object; omitted: the object itself) from "from" (omitted: the value when the state starts) to
// "to" over the state's duration, with the state's ease or its own:
//   active    a boolean set once, "at" "start" or "end" (default: true at the start, false at
//             the end, so a state shows its object at once and hides it when done)
//   opacity   a number in [0, 1]: the alpha of the object's ui::CanvasGroup (required)
//   scale     a number (uniform) or [x, y] / [x, y, z]
//   position  [x, y] or [x, y, z]: anchoredPosition for UI objects, localPosition otherwise
//
// Transitions are tried in file order, from the playing state ("from": name) or from any state
// ("from": "*"; never to the playing state itself). A transition fires when all its conditions
// hold: "trigger" (set; the firing consumes it), "when" (booleans equal to the given values) and
// "exitTime": true (the state has played its duration). At least one condition is required.
// The time left over after an exit time carries into the next state, so chains keep their pace;
// a state entered on a trigger or a bool starts at 0 in the frame that noticed it.
//
// Order of events: the default state starts when the animator is enabled. A state ends when its
// time reaches its duration (end values applied first) or when it is left earlier, whichever comes
// first, and at most once per entry; so listeners always see started(A), ended(A), started(B).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {

enum class AnimatedProperty { Active, Opacity, Scale, Position };

struct AnimatorTrack {
  std::string path;  // "" is the animator's object
  AnimatedProperty property = AnimatedProperty::Active;
  std::optional<Vec3> from;  // opacity uses x; scale and position all three
  Vec3 to{};
  bool active = false;       // the value of an Active track
  bool atEnd = false;        // when an Active track applies
  std::optional<Ease> ease;  // the state's when unset
};

struct AnimatorState {
  std::string name;
  float duration = 0;
  Ease ease = Ease::Linear;
  std::vector<AnimatorTrack> tracks;
};

struct AnimatorTransition {
  std::string from;  // "*" for any state
  std::string to;
  std::string trigger;                                  // "" for none
  std::vector<std::pair<std::string, bool>> when;      // bool parameter == value
  bool exitTime = false;
};

struct AnimatorParameter {
  std::string name;
  bool isTrigger = false;
  bool initial = false;  // a bool's start value
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "" picks the first state

  const AnimatorState* FindState(const std::string& name) const;
  const AnimatorParameter* FindParameter(const std::string& name) const;
  // Why the controller cannot run ("" when it can): unknown states or parameters in transitions,
  // a trigger used as a bool or the reverse, duplicate names, a transition without a condition.
  std::string Validate() const;
};

class Animator : public Component {
 public:
  AnimatorController controller;
  bool unscaled = false;

  Event<const std::string&> stateStarted;
  Event<const std::string&> stateEnded;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void Play(const std::string& state);
  // Replaces the controller (for code-built animators); the default state starts if enabled.
  void SetController(AnimatorController controller);

  const std::string& currentState() const;
  float stateTime() const { return elapsed_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Running {
    Weak<GameObject> target;  // resolved at state entry
    Vec3 from{};
  };

  bool Prepare();  // validates the controller and sets up its parameters
  void EnterDefault();
  void InitParameters();
  const AnimatorParameter* Checked(const std::string& name, bool trigger) const;
  const AnimatorState* state() const;
  // Each returns false when a listener took over (entered another state, disabled or destroyed
  // the animator): the caller must stop.
  bool Enter(int index);
  bool Finish();  // applies end values and raises stateEnded, once per entry
  void Sample(float t);
  void ApplyActive(bool atEnd);
  const AnimatorTransition* Ready() const;
  bool Alive() const { return !IsDestroyed() && isActiveAndEnabled(); }
  void WarnOnce(int track, const std::string& what);

  std::map<std::string, bool, std::less<>> values_;  // bools and set triggers
  int current_ = -1;
  uint64_t entries_ = 0;  // counts state entries, so a caller notices a listener's Play
  std::vector<Running> running_;
  float elapsed_ = 0;
  bool finished_ = false;
  bool valid_ = false;
  std::vector<std::pair<int, int>> warned_;  // (state, track) already reported
};

void RegisterAnimator();

}  // namespace engine
