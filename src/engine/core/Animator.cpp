/*
 * Runs a state machine whose states animate the owner and its children over a duration, and
 * converts the machine's description to and from scene JSON. ReadController parses the description
 * and has Validate check its cross-references; Prepare repeats that check for the live component,
 * and nothing is entered until it succeeds. From then on Update advances the current state, Finish
 * closes it, Ready picks the next transition and Enter starts the target, capturing start values
 * in running_. Events are raised in the middle of these steps, so entries_ lets a caller notice
 * that a listener has moved on.
 */
#include "engine/core/Animator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Reading, writing and the error text of EaseList all go through this table, so a new ease needs a
// row here and a larger count.
constexpr std::array<std::pair<std::string_view, Ease>, 11> kEaseNames{{
    {"Linear", Ease::Linear}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InOutSine", Ease::InOutSine}, {"OutBack", Ease::OutBack},
    {"OutElastic", Ease::OutElastic}, {"PingPong", Ease::PingPong}}};

// These spellings are the scene-file values of "property"; ReadTrack and WriteController share
// them, so renaming one changes the file format.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 4> kPropertyNames{{
    {"active", AnimatedProperty::Active}, {"opacity", AnimatedProperty::Opacity},
    {"scale", AnimatedProperty::Scale}, {"position", AnimatedProperty::Position}}};

// A value without a row is written under the first row's name, which for eases is "Linear".
template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, E>, N>& table, E value) {
  for (const auto& [name, v] : table)
    if (v == value) return name;
  return table[0].first;
}

}  // namespace

// Controller --------------------------------------------------------------------------------------

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  // The result points into `states`: callers subtract states.data() from it to get an index, and
  // it is stale once the vector changes.
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Returns an empty string when the controller is usable, otherwise the first problem found. Other
// code leans on what is proved here: EnterDefault and Update subtract the result of FindState
// without testing it for null.
std::string AnimatorController::Validate() const {
  // Lookups by name stop at the first match, so a second state of the same name could never be
  // reached.
  for (std::size_t k = 0; k < states.size(); ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (states[j].name == states[k].name) return "two states are named \"" + states[k].name + "\"";
  for (std::size_t k = 0; k < parameters.size(); ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (parameters[j].name == parameters[k].name) return "two parameters are named \"" + parameters[k].name + "\"";
  // An empty default is allowed and means the first state in the list, as EnterDefault applies it.
  if (!defaultState.empty() && !FindState(defaultState)) return "default state \"" + defaultState + "\" does not exist";
  for (std::size_t k = 0; k < transitions.size(); ++k) {
    const auto& t = transitions[k];
    const std::string where = "transition " + std::to_string(k) + " (" + t.from + " -> " + t.to + "): ";
    // "*" stands for any current state and is accepted only as a source; a target has to be a real
    // name.
    if (t.from != "*" && !FindState(t.from)) return where + "no state \"" + t.from + "\"";
    if (!FindState(t.to)) return where + "no state \"" + t.to + "\"";
    if (!t.trigger.empty()) {
      // Triggers and bools share one list of parameters, so existing is not enough: the kind must
      // match too, here and for "when" below.
      const auto* p = FindParameter(t.trigger);
      if (!p || !p->isTrigger) return where + "no trigger \"" + t.trigger + "\"";
    }
    for (const auto& [name, value] : t.when) {
      const auto* p = FindParameter(name);
      if (!p || p->isTrigger) return where + "no bool \"" + name + "\"";
    }
    // A transition that always holds would fire every frame.
    if (t.trigger.empty() && t.when.empty() && !t.exitTime) return where + "needs a trigger, a \"when\" or an exit time";
  }
  return {};
}

// Scene-file form -----------------------------------------------------------------------------------

namespace {

using Member = JsonValue::ConstMemberIterator;

// The explicit length keeps a name whole even if it contains a NUL character.
std::string Key(const Member& m) { return {m->name.GetString(), m->name.GetStringLength()}; }

// Returns false so that a reader can record the place and leave in one statement. `at` is a path
// from the controller's root, such as ".states.Open.tracks[0].ease".
bool Fail(ReadError& e, std::string at, std::string message) {
  e.at = std::move(at);
  e.message = std::move(message);
  return false;
}

bool ReadEase(const JsonValue& v, Ease& out) {
  if (!v.IsString()) return false;
  // The names are matched exactly, case included; `out` is left untouched when none fits.
  for (const auto& [name, ease] : kEaseNames)
    if (name == v.GetString()) return out = ease, true;
  return false;
}

std::string EaseList() {
  std::string list;
  for (const auto& [name, ease] : kEaseNames) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// Opacity: a number; scale: a number or [x, y(, z)], z = 1; position: [x, y(, z)], z = 0.
bool ReadTrackValue(const JsonValue& v, AnimatedProperty p, Vec3& out) {
  // Opacity uses only x of the vector, so one value type serves all tweened properties; Sample
  // reads it back from x.
  if (p == AnimatedProperty::Opacity) {
    if (!v.IsNumber()) return false;
    out = {static_cast<float>(v.GetDouble()), 0, 0};
    return true;
  }
  // A single number scales all three axes alike: 2 becomes {2, 2, 2}.
  if (p == AnimatedProperty::Scale && v.IsNumber()) {
    const float s = static_cast<float>(v.GetDouble());
    out = {s, s, s};
    return true;
  }
  // Prefilled so that a two-number array keeps the default third component: [2, 3] gives {2, 3, 1}
  // as a scale and {2, 3, 0} as a position.
  float f[3] = {0, 0, p == AnimatedProperty::Scale ? 1.f : 0.f};
  if (!detail::ReadVec(v, f, 2, 3)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

// Works in two passes, because JSON members come in any order and the property decides which other
// members are legal and how "to" and "from" are read. The property is therefore looked up first,
// and the loop skips it when it comes by.
bool ReadTrack(const JsonValue& v, AnimatorTrack& track, const std::string& at, ReadError& e) {
  if (!v.IsObject()) return Fail(e, at, detail::Expected("a track object", v).message);
  const auto prop = v.FindMember("property");
  if (prop == v.MemberEnd() || !prop->value.IsString())
    return Fail(e, at, "a track needs \"property\": active, opacity, scale or position");
  bool known = false;
  for (const auto& [name, p] : kPropertyNames)
    if (name == prop->value.GetString()) track.property = p, known = true;
  if (!known) return Fail(e, at + ".property", detail::Expected("active, opacity, scale or position", prop->value).message);
  const bool isActive = track.property == AnimatedProperty::Active;
  bool hasTo = false, hasAt = false;
  for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
    const std::string key = Key(m), here = at + "." + key;
    const JsonValue& x = m->value;
    if (key == "property") continue;
    if (key == "path") {
      if (!x.IsString()) return Fail(e, here, detail::Expected("a path", x).message);
      track.path = x.GetString();
    } else if (key == "to" && isActive) {
      if (!x.IsBool()) return Fail(e, here, detail::Expected("a boolean", x).message);
      track.active = x.GetBool();
      hasTo = true;
    } else if (key == "at" && isActive) {
      const std::string_view when = x.IsString() ? x.GetString() : "";
      if (when != "start" && when != "end") return Fail(e, here, detail::Expected("\"start\" or \"end\"", x).message);
      track.atEnd = when == "end";
      hasAt = true;
    } else if ((key == "to" || key == "from") && !isActive) {
      Vec3 value;
      if (!ReadTrackValue(x, track.property, value))
        return Fail(e, here, detail::Expected(track.property == AnimatedProperty::Opacity ? "a number"
                                              : track.property == AnimatedProperty::Scale ? "a number or [x, y(, z)]"
                                                                                          : "[x, y(, z)]", x).message);
      (key == "to" ? track.to : track.from.emplace()) = value;
      // Accumulated with |= so that a "from" read after "to" does not clear the flag.
      hasTo |= key == "to";
    } else if (key == "ease" && !isActive) {
      Ease ease;
      if (!ReadEase(x, ease)) return Fail(e, here, detail::Expected("an ease (" + EaseList() + ")", x).message);
      // Set only when the file names an ease; a track left without one follows its state's ease in
      // Sample.
      track.ease = ease;
    } else {
      // Also reached by a known key on the wrong kind of track, such as "ease" on an active track
      // or "at" on an opacity track.
      return Fail(e, here, "unknown member of a" + std::string(isActive ? "n active" : " tweened") + " track");
    }
  }
  if (!hasTo) return Fail(e, at, "a track needs \"to\"");
  // Without "at", switching on happens at the start and switching off at the end, so in both cases
  // the object is active while the state runs. This waits until after the loop because it depends
  // on "to".
  if (isActive && !hasAt) track.atEnd = !track.active;
  return true;
}

bool ReadState(const std::string& name, const JsonValue& v, AnimatorState& state, const std::string& at, ReadError& e) {
  if (!v.IsObject()) return Fail(e, at, detail::Expected("a state object", v).message);
  state.name = name;
  for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
    const std::string key = Key(m), here = at + "." + key;
    const JsonValue& x = m->value;
    if (key == "duration") {
      // Zero is accepted: such a state finishes in the first Update that reaches it.
      if (!x.IsNumber() || x.GetDouble() < 0) return Fail(e, here, detail::Expected("seconds (>= 0)", x).message);
      state.duration = static_cast<float>(x.GetDouble());
    } else if (key == "ease") {
      if (!ReadEase(x, state.ease)) return Fail(e, here, detail::Expected("an ease (" + EaseList() + ")", x).message);
    } else if (key == "tracks") {
      if (!x.IsArray()) return Fail(e, here, detail::Expected("a list of tracks", x).message);
      for (rapidjson::SizeType k = 0; k < x.Size(); ++k) {
        AnimatorTrack track;
        // The index goes into the path before the call, so a fault inside the track is reported
        // with its position in the list.
        if (!ReadTrack(x[k], track, here + "[" + std::to_string(k) + "]", e)) return false;
        state.tracks.push_back(std::move(track));
      }
    } else {
      return Fail(e, here, "unknown member of a state (duration, ease, tracks)");
    }
  }
  return true;
}

bool ReadTransition(const JsonValue& v, AnimatorTransition& t, const std::string& at, ReadError& e) {
  if (!v.IsObject()) return Fail(e, at, detail::Expected("a transition object", v).message);
  for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
    const std::string key = Key(m), here = at + "." + key;
    const JsonValue& x = m->value;
    if (key == "from" || key == "to" || key == "trigger") {
      if (!x.IsString()) return Fail(e, here, detail::Expected("a name", x).message);
      (key == "from" ? t.from : key == "to" ? t.to : t.trigger) = x.GetString();
    } else if (key == "exitTime") {
      if (!x.IsBool()) return Fail(e, here, detail::Expected("a boolean", x).message);
      t.exitTime = x.GetBool();
    } else if (key == "when") {
      if (!x.IsObject()) return Fail(e, here, detail::Expected("{\"bool\": value, ...}", x).message);
      for (auto c = x.MemberBegin(); c != x.MemberEnd(); ++c) {
        if (!c->value.IsBool()) return Fail(e, here + "." + Key(c), detail::Expected("a boolean", c->value).message);
        // Only the shape is checked here. Whether the name belongs to a bool is left to Validate,
        // since "transitions" may stand before "parameters" in the file.
        t.when.emplace_back(Key(c), c->value.GetBool());
      }
    } else {
      return Fail(e, here, "unknown member of a transition (from, to, trigger, when, exitTime)");
    }
  }
  // Tested after the loop, when every member has been seen; an empty string counts as missing.
  if (t.from.empty() || t.to.empty()) return Fail(e, at, "a transition needs \"from\" and \"to\"");
  return true;
}

// Takes the sections in whatever order the file has them, and checks references between them only
// once all are read.
bool ReadController(const JsonValue& v, AnimatorController& out, ReadError& e) {
  if (!v.IsObject()) return Fail(e, "", detail::Expected("a controller object", v).message);
  AnimatorController c;  // staged: `out` changes only when everything fits
  for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
    const std::string key = Key(m), here = "." + key;
    const JsonValue& x = m->value;
    if (key == "parameters") {
      if (!x.IsObject()) return Fail(e, here, detail::Expected("{\"name\": \"trigger\" or a boolean, ...}", x).message);
      for (auto p = x.MemberBegin(); p != x.MemberEnd(); ++p) {
        // A boolean declares a bool parameter with that starting value, while the word "trigger"
        // declares a trigger, which has no starting value.
        AnimatorParameter param{Key(p)};
        if (p->value.IsBool()) param.initial = p->value.GetBool();
        else if (p->value.IsString() && std::string_view(p->value.GetString()) == "trigger") param.isTrigger = true;
        else return Fail(e, here + "." + param.name, detail::Expected("\"trigger\" or a boolean", p->value).message);
        c.parameters.push_back(std::move(param));
      }
    } else if (key == "default") {
      if (!x.IsString()) return Fail(e, here, detail::Expected("a state name", x).message);
      c.defaultState = x.GetString();
    } else if (key == "states") {
      if (!x.IsObject()) return Fail(e, here, detail::Expected("{\"name\": state, ...}", x).message);
      for (auto s = x.MemberBegin(); s != x.MemberEnd(); ++s) {
        AnimatorState state;
        if (!ReadState(Key(s), s->value, state, here + "." + Key(s), e)) return false;
        c.states.push_back(std::move(state));
      }
    } else if (key == "transitions") {
      if (!x.IsArray()) return Fail(e, here, detail::Expected("a list of transitions", x).message);
      for (rapidjson::SizeType k = 0; k < x.Size(); ++k) {
        AnimatorTransition t;
        if (!ReadTransition(x[k], t, here + "[" + std::to_string(k) + "]", e)) return false;
        c.transitions.push_back(std::move(t));
      }
    } else {
      return Fail(e, here, "unknown member of a controller (parameters, default, states, transitions)");
    }
  }
  if (c.states.empty()) return Fail(e, ".states", "a controller needs at least one state");
  // The path is empty because Validate's message already names the state, parameter or transition
  // concerned.
  if (std::string why = c.Validate(); !why.empty()) return Fail(e, "", why);
  out = std::move(c);
  return true;
}

void WriteString(JsonWriter& w, std::string_view s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); }

// Mirrors ReadTrackValue: opacity goes out as the bare number it is read from, not as a vector.
void WriteTrackValue(JsonWriter& w, AnimatedProperty p, const Vec3& v) {
  if (p == AnimatedProperty::Opacity) return detail::WriteFloat(w, v.x);
  ValueTraits<Vec3>::Write(v, w);
}

// Writes the form that ReadController accepts. States and transitions keep their list order, which
// carries meaning: the first state is the default when none is named, and the first transition
// that holds wins.
void WriteController(const AnimatorController& c, JsonWriter& w) {
  w.StartObject();
  w.Key("parameters");
  w.StartObject();
  for (const auto& p : c.parameters) {
    WriteString(w, p.name);
    if (p.isTrigger) w.String("trigger");
    else w.Bool(p.initial);
  }
  w.EndObject();
  if (!c.defaultState.empty()) {
    w.Key("default");
    WriteString(w, c.defaultState);
  }
  w.Key("states");
  w.StartObject();
  for (const auto& s : c.states) {
    WriteString(w, s.name);
    w.StartObject();
    w.Key("duration");
    detail::WriteFloat(w, s.duration);
    w.Key("ease");
    WriteString(w, NameOf(kEaseNames, s.ease));
    w.Key("tracks");
    w.StartArray();
    for (const auto& t : s.tracks) {
      w.StartObject();
      if (!t.path.empty()) {
        w.Key("path");
        WriteString(w, t.path);
      }
      w.Key("property");
      WriteString(w, NameOf(kPropertyNames, t.property));
      if (t.property == AnimatedProperty::Active) {
        w.Key("to");
        w.Bool(t.active);
        // Written out every time, although ReadTrack could infer it from "to", so a track with the
        // less usual pairing survives a round trip.
        w.Key("at");
        w.String(t.atEnd ? "end" : "start");
      } else {
        // A missing "from" has its own meaning, to start at whatever value the target has on
        // entry, so none is invented here.
        if (t.from) {
          w.Key("from");
          WriteTrackValue(w, t.property, *t.from);
        }
        w.Key("to");
        WriteTrackValue(w, t.property, t.to);
        // Left out when the track has no ease of its own, so that it goes on following the state's
        // ease after reloading.
        if (t.ease) {
          w.Key("ease");
          WriteString(w, NameOf(kEaseNames, *t.ease));
        }
      }
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndObject();
  w.Key("transitions");
  w.StartArray();
  for (const auto& t : c.transitions) {
    w.StartObject();
    w.Key("from");
    WriteString(w, t.from);
    w.Key("to");
    WriteString(w, t.to);
    if (!t.trigger.empty()) {
      w.Key("trigger");
      WriteString(w, t.trigger);
    }
    if (!t.when.empty()) {
      w.Key("when");
      w.StartObject();
      for (const auto& [name, value] : t.when) {
        WriteString(w, name);
        w.Bool(value);
      }
      w.EndObject();
    }
    if (t.exitTime) {
      w.Key("exitTime");
      w.Bool(true);
    }
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

}  // namespace

// Makes a whole controller readable and writable as one field value. It has to stand ahead of
// RegisterAnimator, since a specialization must be declared before the first use that would
// instantiate it.
template <>
struct ValueTraits<AnimatorController> : NoRemap {
  static std::string Name() { return "an animator controller"; }
  static bool Read(const JsonValue& v, ReadContext&, AnimatorController& out, ReadError& e) {
    return ReadController(v, out, e);
  }
  static void Write(const AnimatorController& c, JsonWriter& w) { WriteController(c, w); }
};

void RegisterAnimator() {
  Registry::Instance().Register<Animator>("Animator", [](TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("unscaled", &Animator::unscaled);
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
    t.Operation("Play", &Animator::Play);
    t.Event("stateStarted", &Animator::stateStarted);
    t.Event("stateEnded", &Animator::stateEnded);
  });
}

// Animator -----------------------------------------------------------------------------------------

const std::string& Animator::currentState() const {
  // A reference is returned, so the "no state" answer needs a string that outlives the call.
  static const std::string none;
  const AnimatorState* s = state();
  return s ? s->name : none;
}

// Null before the first entry, after Prepare has reset the index, and when the index no longer
// fits the controller's list.
const AnimatorState* Animator::state() const {
  return current_ >= 0 && current_ < static_cast<int>(controller.states.size()) ? &controller.states[current_] : nullptr;
}

// try_emplace leaves existing entries alone, so a bool set before this runs, or carried over from
// an earlier controller under the same name, keeps its value.
void Animator::InitParameters() {
  for (const auto& p : controller.parameters)
    if (!p.isTrigger) values_.try_emplace(p.name, p.initial);
}

// Gives null after a warning when the name is unknown or of the other kind, so a mistaken name
// changes nothing in values_.
const AnimatorParameter* Animator::Checked(const std::string& name, bool trigger) const {
  const AnimatorParameter* p = controller.FindParameter(name);
  if (!p || p->isTrigger != trigger) {
    LogWarning("Animator on \"" + gameObject().Path() + "\": no " + (trigger ? "trigger" : "bool") + " \"" + name + "\"");
    return nullptr;
  }
  return p;
}

// The trigger stays set until a transition uses it, even if none can at the moment; ResetTrigger
// withdraws it.
void Animator::SetTrigger(const std::string& name) {
  if (Checked(name, true)) values_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Checked(name, true)) values_[name] = false;
}
// values_ holds bools as well as triggers and outlives a change of controller, so a true entry
// counts only if the present controller declares that name as a trigger.
bool Animator::IsTriggerSet(const std::string& name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second && controller.FindParameter(name) && controller.FindParameter(name)->isTrigger;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Checked(name, false)) values_[name] = value;
}
// Falls back to the declared starting value while nothing is stored, and to false for an unknown
// name.
bool Animator::GetBool(const std::string& name) const {
  auto it = values_.find(name);
  if (it != values_.end()) return it->second;
  const AnimatorParameter* p = controller.FindParameter(name);
  return p && !p->isTrigger && p->initial;
}

// Resets the machine to "in no state" and decides whether it may run. A controller without states
// is not runnable but also not reported as an error.
bool Animator::Prepare() {
  // Scene files are checked when read; a controller built in code is checked here.
  const std::string why = controller.states.empty() ? "" : controller.Validate();
  if (!why.empty()) LogError("Animator on \"" + gameObject().Path() + "\": " + why);
  valid_ = why.empty() && !controller.states.empty();
  current_ = -1;
  // Warnings are remembered by state and track index, which mean something else in another
  // controller.
  warned_.clear();
  InitParameters();
  return valid_;
}

// valid_ has to be settled before OnEnable, as EnterDefault does nothing without it.
void Animator::Awake() { Prepare(); }

// Each enabling starts over from the default state; if the earlier state was cut off midway, Enter
// first raises its stateEnded.
void Animator::OnEnable() { EnterDefault(); }

void Animator::EnterDefault() {
  if (!valid_) return;
  const AnimatorState* def = controller.defaultState.empty() ? &controller.states.front()
                                                             : controller.FindState(controller.defaultState);
  Enter(static_cast<int>(def - controller.states.data()));
}

void Animator::SetController(AnimatorController c) {
  // The event goes out before the controller is replaced, because the old name lives inside it.
  // finished_ is set first so that a listener calling Play does not end the same state a second
  // time.
  if (const AnimatorState* old = state(); old && !finished_) {
    finished_ = true;
    stateEnded.Raise(old->name);
    if (IsDestroyed()) return;
  }
  controller = std::move(c);
  if (Prepare() && isActiveAndEnabled()) EnterDefault();
}

// Jumps without consulting transitions or triggers, and restarts the state if it is already the
// current one. When the controller is not valid, every name gets the warning.
void Animator::Play(const std::string& name) {
  const AnimatorState* s = valid_ ? controller.FindState(name) : nullptr;
  if (!s) {
    LogWarning("Animator on \"" + gameObject().Path() + "\": no state \"" + name + "\"");
    return;
  }
  Enter(static_cast<int>(s - controller.states.data()));
}

void Animator::WarnOnce(int track, const std::string& what) {
  // The key uses current_, so Enter must have switched to the new state before it looks up
  // targets.
  const std::pair<int, int> key{current_, track};
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  LogWarning("Animator on \"" + gameObject().Path() + "\", state \"" + currentState() + "\": " + what);
}

// Returns true only if the state entered here is still the one in force afterwards. On false a
// listener has entered another state or the animator is destroyed, and the caller must not go on
// with its own plan.
bool Animator::Enter(int index) {
  if (const AnimatorState* old = state(); old && !finished_) {
    finished_ = true;
    // Taken before the event and compared after it. With entries_ at 4 this entry becomes 5; a
    // listener that calls Play makes it 6, the two differ, and this older request gives way to the
    // listener's.
    const uint64_t entry = ++entries_;
    stateEnded.Raise(old->name);
    if (entry != entries_ || IsDestroyed()) return false;
  }
  current_ = index;
  elapsed_ = 0;
  finished_ = false;
  const uint64_t entry = ++entries_;
  const AnimatorState& s = controller.states[index];

  // One slot per track, at the same index. Slots whose target is not found stay empty, and Sample
  // and ApplyActive pass over them.
  running_.assign(s.tracks.size(), {});
  for (std::size_t k = 0; k < s.tracks.size(); ++k) {
    const AnimatorTrack& t = s.tracks[k];
    GameObject* target = t.path.empty() ? &gameObject() : gameObject().FindChild(t.path);
    if (!target) {
      WarnOnce(static_cast<int>(k), "no child \"" + t.path + "\"");
      continue;
    }
    running_[k].target = target;
    switch (t.property) {
      case AnimatedProperty::Active: break;
      case AnimatedProperty::Opacity:
        if (auto* group = target->GetComponent<ui::CanvasGroup>()) {
          running_[k].from = {group->alpha, 0, 0};
        } else {
          WarnOnce(static_cast<int>(k), "\"" + target->Path() + "\" has no CanvasGroup for its opacity");
          // Emptied so that Sample does not treat this track as playable.
          running_[k].target.reset();
        }
        break;
      case AnimatedProperty::Scale: running_[k].from = target->transform.localScale; break;
      case AnimatedProperty::Position:
        // Objects with a rect are moved by their anchored position, others by local position;
        // Sample makes the same choice, so start and target are in the same space.
        running_[k].from = target->rect() ? Vec3{target->rect()->anchoredPosition.x, target->rect()->anchoredPosition.y, 0}
                                          : target->transform.localPosition;
        break;
    }
    // Comes after the switch so that a start value given by the track replaces the captured one.
    if (t.from) running_[k].from = *t.from;
  }
  // The starting pose is applied before objects are switched on, so they become active already in
  // place; stateStarted follows when both are done.
  Sample(0);
  ApplyActive(false);
  stateStarted.Raise(s.name);
  return entry == entries_ && !IsDestroyed();
}

// Closes a state that ran its full length, applying the end pose, then the end switches, then the
// event. The state stays current with finished_ set, which is what transitions with an exit time
// wait for. Needs a current state, and returns false under the same conditions as Enter.
bool Animator::Finish() {
  const AnimatorState* s = state();
  finished_ = true;
  elapsed_ = s->duration;
  Sample(1);
  ApplyActive(true);
  const uint64_t entry = ++entries_;
  stateEnded.Raise(s->name);
  return entry == entries_ && !IsDestroyed();
}

// Called with false on entry and true from Finish. A state that is interrupted by another Enter
// does not get its end pass, so its "end" tracks are not applied.
void Animator::ApplyActive(bool atEnd) {
  const AnimatorState* s = state();
  for (std::size_t k = 0; k < s->tracks.size(); ++k) {
    const AnimatorTrack& t = s->tracks[k];
    if (t.property == AnimatedProperty::Active && t.atEnd == atEnd)
      if (GameObject* o = running_[k].target.get()) o->SetActive(t.active);
  }
}

// Poses all tweened tracks for t, the fraction of the state's duration from 0 to 1. With linear
// easing, a track from 0.2 to 1 stands at 0.6 when t is 0.5.
void Animator::Sample(float t) {
  const AnimatorState* s = state();
  for (std::size_t k = 0; k < s->tracks.size(); ++k) {
    const AnimatorTrack& track = s->tracks[k];
    GameObject* o = running_[k].target.get();
    if (!o || track.property == AnimatedProperty::Active) continue;
    const float eased = Evaluate(track.ease.value_or(s->ease), t);
    const Vec3 v = eased == 1 ? track.to : Lerp(running_[k].from, track.to, eased);  // ends exactly on target
    switch (track.property) {
      case AnimatedProperty::Active: break;
      case AnimatedProperty::Opacity:
        // An ease such as OutBack overshoots its target, which suits scale and position but would
        // push alpha beyond 1.
        if (auto* group = o->GetComponent<ui::CanvasGroup>()) group->alpha = Clamp01(v.x);
        break;
      case AnimatedProperty::Scale: o->transform.localScale = v; break;
      case AnimatedProperty::Position:
        if (auto* r = o->rect()) r->anchoredPosition = v.xy();
        else o->transform.localPosition = v;
        break;
    }
  }
}

// Goes through the list in order and returns the first transition that may fire now, so order in
// the list is priority. Needs a current state.
const AnimatorTransition* Animator::Ready() const {
  const AnimatorState* s = state();
  for (const auto& t : controller.transitions) {
    // A "*" transition is skipped while its target is already current, or a bool that stays true
    // would restart that state every frame. A transition naming the same state on both sides is
    // still allowed.
    if (t.from == "*" ? t.to == s->name : t.from != s->name) continue;
    // Without an exit time a transition may cut the state off halfway.
    if (t.exitTime && !finished_) continue;
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
    bool holds = true;
    // All listed bools must match; an empty list holds.
    for (const auto& [name, value] : t.when) holds = holds && GetBool(name) == value;
    if (holds) return &t;
  }
  return nullptr;
}

void Animator::Update() {
  if (!state()) return;
  // Unscaled time lets an animation run on while timeScale is 0.
  float dt = unscaled ? engine().time().unscaledDeltaTime : engine().time().deltaTime;
  // Zero-length states may pass on in the same frame; the bound stops a cycle of them.
  for (std::size_t hop = 0; hop <= controller.states.size(); ++hop) {
    // Fetched again on every pass, since the previous one may have entered another state.
    const AnimatorState& s = *state();
    if (!finished_) {
      const float left = s.duration - elapsed_;
      // A zero-length state lands here at once, so the division in the other branch is not reached
      // with a duration of 0. With 0.05 s left and a frame of 0.08 s, the state finishes and 0.03
      // s remains for a successor reached by exit time.
      if (dt >= left) {
        dt -= left;
        if (!Finish() || !Alive()) return;
      } else {
        elapsed_ += dt;
        dt = 0;
        Sample(elapsed_ / s.duration);
      }
    }
    const AnimatorTransition* t = Ready();
    // With nothing to fire, a finished state simply holds its last pose and is asked again next
    // frame.
    if (!t) return;
    // Used up before Enter raises its events, so a listener that sets the same trigger again is
    // not overruled. Other triggers that are set stay set.
    if (!t->trigger.empty()) values_[t->trigger] = false;
    // Only time past an exit time belongs to the next state; a trigger or a bool is noticed now.
    if (!t->exitTime) dt = 0;
    if (!Enter(static_cast<int>(controller.FindState(t->to) - controller.states.data())) || !Alive()) return;
  }
}

}  // namespace engine
