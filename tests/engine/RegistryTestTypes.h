// Components registered only by the registry and scene file tests: Probe carries every kind of
// field and event, Receiver every kind of operation, and both note what they saw when they woke.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace enginetest {

// Right is 5 and not 2, so code that took a value for its position in the list of names would fail
// on it.
enum class Shade { Top, Left, Right = 5 };

// A payload that is none of the simple types, passed by reference.
struct Grid {
  std::vector<int> cells;
};

class Receiver;

// The pointers to objects and components are plain references that Probe does not own. The fields
// start from fixed defaults, so a test can tell which ones were set.
class Probe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float ratio = 0;
  std::string label;
  Shade shade = Shade::Top;
  engine::Vec2 size;
  engine::Vec3 offset;
  engine::Color tint;
  std::vector<int> numbers;
  std::vector<Shade> shades;
  engine::GameObject* target = nullptr;
  Receiver* receiver = nullptr;
  engine::MaterialRef material;
  engine::GameObject* cellTemplate = nullptr;
  std::vector<engine::GameObject*> objects;
  std::vector<Receiver*> receivers;

  engine::Event<> fired;
  engine::Event<int> counted;
  // The payload is passed as a mutable reference, so a listener such as Receiver::Fill can change
  // the raiser's own Grid. The event after it allows reading only.
  engine::Event<Grid&> produced;
  engine::Event<const Grid&> shown;
  engine::Event<const std::string&> said;

  int awakeCount = 0;
  // Becomes true only if receiver was already set when Awake ran, so it shows whether references
  // were filled in before waking.
  bool awokeWithReceiver = false;
  void Awake() override {
    ++awakeCount;
    awokeWithReceiver = receiver != nullptr;
  }
};

class Receiver : public engine::Component {
 public:
  std::vector<std::string> calls;  // "Name" or "Name value", in call order
  int awakeCount = 0;
  // Shared by all receivers and not reset here, so a test should compare its value before and
  // after an action.
  static inline int wakesInProcess = 0;  // also counts receivers a failed load threw away

  void Awake() override {
    ++awakeCount;
    ++wakesInProcess;
  }
  void Ping() { calls.push_back("Ping"); }
  // Records nothing. It is here because a pointer to a const method has a type of its own, which
  // registration must accept as well.
  void Peek() const {}
  void SetNumber(int n) { calls.push_back("SetNumber " + std::to_string(n)); }
  // std::to_string gives six decimals, so 0.5 is recorded as "SetRatio 0.500000".
  void SetRatio(float r) { calls.push_back("SetRatio " + std::to_string(r)); }
  void SetFlag(bool b) { calls.push_back(b ? "SetFlag true" : "SetFlag false"); }
  void SetText(const std::string& s) { calls.push_back("SetText " + s); }
  // Records the number and not the name: Shade::Right gives "SetShade 5".
  void SetShade(Shade s) { calls.push_back("SetShade " + std::to_string(static_cast<int>(s))); }
  // Adds a cell to the caller's grid and then records the new size, so an empty grid gives "Fill
  // 1" and a Count on the same grid afterwards gives "Count 1".
  void Fill(Grid& g) {
    g.cells.push_back(7);
    calls.push_back("Fill " + std::to_string(g.cells.size()));
  }
  void Count(const Grid& g) { calls.push_back("Count " + std::to_string(g.cells.size())); }
};

// Safe to call repeatedly only as long as the registry accepts the same type under the same name.
// The names given here are the ones that lookups, messages and printed JSON use.
inline void RegisterTestTypes() {
  auto& reg = engine::Registry::Instance();
  reg.RegisterEnum<Shade>("Shade", {{"Top", Shade::Top}, {"Left", Shade::Left}, {"Right", Shade::Right}});
  reg.Register<Probe>("Probe", [](engine::TypeBuilder<Probe>& t) {
    // The order of these calls is the order in which the JSON lists the fields, so moving one
    // changes the expected text.
    t.Field("flag", &Probe::flag);
    t.Field("count", &Probe::count);
    t.Field("ratio", &Probe::ratio);
    t.Field("label", &Probe::label);
    t.Field("shade", &Probe::shade);
    t.Field("size", &Probe::size);
    t.Field("offset", &Probe::offset);
    t.Field("tint", &Probe::tint);
    t.Field("numbers", &Probe::numbers);
    t.Field("shades", &Probe::shades);
    t.Field("target", &Probe::target);
    t.Field("receiver", &Probe::receiver);
    t.Field("material", &Probe::material);
    t.Field("cellTemplate", &Probe::cellTemplate);
    t.Field("objects", &Probe::objects);
    t.Field("receivers", &Probe::receivers);
    t.Event("fired", &Probe::fired);
    t.Event("counted", &Probe::counted);
    t.Event("produced", &Probe::produced);
    t.Event("shown", &Probe::shown);
    t.Event("said", &Probe::said);
  });
  // Registers no fields, so calls and the counters stay out of the JSON, which shows just the
  // type.
  reg.Register<Receiver>("Receiver", [](engine::TypeBuilder<Receiver>& t) {
    t.Operation("Ping", &Receiver::Ping);
    t.Operation("Peek", &Receiver::Peek);
    t.Operation("SetNumber", &Receiver::SetNumber);
    t.Operation("SetRatio", &Receiver::SetRatio);
    t.Operation("SetFlag", &Receiver::SetFlag);
    t.Operation("SetText", &Receiver::SetText);
    t.Operation("SetShade", &Receiver::SetShade);
    t.Operation("Fill", &Receiver::Fill);
    t.Operation("Count", &Receiver::Count);
  });
}

}  // namespace enginetest
