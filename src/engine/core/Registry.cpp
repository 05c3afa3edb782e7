/*
 * Keeps the component descriptions and drives components through the type-erased functions stored
 * in them. Register, in the header, calls Claim, fills in the description and only then calls Add,
 * so a lookup cannot find a half-built type. Copying, JSON output and calls by name start from
 * TypeOf, which goes by the object's dynamic type. Connect puts a listener on the event and a
 * matching record in wiring_, which WiringOf hands back.
 */
#include "engine/core/Registry.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
template <class Info>
const Info* FindNamed(const std::vector<Info>& list, std::string_view name) {
  // Linear scan: when two items share a name, the one registered first wins.
  for (const auto& item : list)
    if (item.name == name) return &item;
  return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const { return FindNamed(fields, n); }
const OperationInfo* TypeInfo::FindOperation(std::string_view n) const { return FindNamed(operations, n); }
const EventInfo* TypeInfo::FindEvent(std::string_view n) const { return FindNamed(events, n); }

Registry& Registry::Instance() {
  static Registry registry;
  return registry;
}

// Registration -----------------------------------------------------------------------------------

bool Registry::Claim(const TypeInfo& info) const {
  // Only the name is checked here, so one type may claim a second name; byType_ then points to the
  // later description.
  auto it = byName_.find(info.name);
  if (it == byName_.end()) return true;
  if (it->second->type != info.type)
    LogError("Registry: " + detail::DemangledName(info.type) + " cannot take the name \"" + info.name + "\" of " +
             detail::DemangledName(it->second->type));
  return false;
}

// The raw pointers are taken before the move empties `info`. They stay valid as types_ grows,
// because each description has its own heap allocation.
void Registry::Add(std::unique_ptr<TypeInfo> info) {
  byName_[info->name] = info.get();
  byType_[info->type] = info.get();
  types_.push_back(std::move(info));
}

// Unlike a component type, an enumeration registered again replaces its earlier table.
void Registry::AddEnum(std::type_index type, detail::EnumTable table) { enums_[type] = std::move(table); }

const detail::EnumTable* Registry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  // The map is keyed by std::string without a transparent hash, so the view has to be copied for
  // the lookup.
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::FindType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// The match is exact: an unregistered subclass of a registered type yields nullptr, not its base's
// description.
const TypeInfo* Registry::TypeOf(const Component& component) const { return FindType(typeid(component)); }

std::unique_ptr<Component> Registry::Create(std::string_view name) const {
  const TypeInfo* type = Find(name);
  return type ? type->create() : nullptr;
}

// Copies and state ----------------------------------------------------------------------------------

bool Registry::CopyFields(const Component& from, Component& to, const RefRemap& remap) const {
  const TypeInfo* type = TypeOf(from);
  // Comparing pointers is enough, as byType_ holds one description per type. The check must come
  // first because field.copy casts both components to that type unchecked.
  if (!type || TypeOf(to) != type) return false;
  for (const auto& field : type->fields) field.copy(from, to, remap);
  return true;
}

void Registry::WriteJson(const Component& component, JsonWriter& w) const {
  const TypeInfo* type = TypeOf(component);
  w.StartObject();
  w.Key("type");
  // An unregistered component still produces a valid object, holding just its "type".
  const std::string name = type ? type->name : detail::DemangledName(typeid(component));
  w.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
  if (type) {
    for (const auto& field : type->fields) {
      w.Key(field.name.data(), static_cast<rapidjson::SizeType>(field.name.size()));
      field.write(component, w);
    }
  }
  w.EndObject();
}

std::string Registry::ToJson(const Component& component) const {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  WriteJson(component, writer);
  return {buffer.GetString(), buffer.GetSize()};
}

// Wiring ----------------------------------------------------------------------------------------------

std::string Registry::CanConnect(const EventInfo& event, const OperationInfo& op, bool withConstant) const {
  // A constant takes the payload's place, so the event's type is not looked at: an event passing a
  // float can drive an int operation when "arg" is given.
  if (withConstant) {
    if (!op.takesArgument) return "operation " + op.name + " takes no argument, but \"arg\" is given";
    if (!op.readConstant) return "operation " + op.name + " takes " + op.argumentName + ", which a scene file cannot give as \"arg\"";
    return {};
  }
  if (!op.takesArgument) return {};
  if (!event.hasPayload)
    return "operation " + op.name + " takes " + op.argumentName + "; event " + event.name + " passes nothing and no \"arg\" is given";
  // Types must be identical, since invoke casts the payload's address straight to the argument
  // type; an int event cannot drive a float operation.
  if (event.payloadType != op.argumentType)
    return "operation " + op.name + " takes " + op.argumentName + ", event " + event.name + " passes " + event.payloadName;
  if (op.needsMutable && event.payloadConst)
    return "operation " + op.name + " changes its " + op.argumentName + ", event " + event.name + " passes it const";
  return {};
}

bool Registry::Connect(Component& source, const EventInfo& event, Component& target, const OperationInfo& op,
                       std::shared_ptr<const void> constant) {
  if (!CanConnect(event, op, constant != nullptr).empty()) return false;
  // The target is held weakly: a raise after the target died calls nothing.
  Weak<Component> weakTarget(&target);
  // The listener keeps this pointer, not a copy, so `op` must belong to a registered description,
  // which lives as long as the registry.
  const OperationInfo* operation = &op;
  if (constant)
    event.connect(source, [weakTarget, operation, constant](void*) {
      // A target still in memory but already marked destroyed is skipped as well.
      if (Component* t = weakTarget.get(); t && !t->IsDestroyed()) operation->invokeConstant(*t, constant.get());
    });
  else
    event.connect(source, [weakTarget, operation](void* payload) {
      if (Component* t = weakTarget.get(); t && !t->IsDestroyed()) operation->invoke(*t, payload);
    });

  auto& entry = wiring_[&source];
  // Covers both a new entry, whose owner is empty, and one left by a dead component at the same
  // address, whose old wiring must not pass to `source`.
  if (entry.owner.get() != &source) entry = {Weak<Component>(&source), {}};
  entry.wiring.push_back({&event, weakTarget, &op, std::move(constant)});
  if (wiring_.size() >= pruneAt_) PruneWiring();
  return true;
}

std::vector<Wiring> Registry::WiringOf(const Component& component) {
  auto it = wiring_.find(&component);
  if (it == wiring_.end()) return {};
  if (it->second.owner.get() != &component) {
    wiring_.erase(it);
    return {};
  }
  // Returns a copy, so a caller can go on connecting while walking the list.
  return it->second.wiring;
}

void Registry::PruneWiring() {
  std::erase_if(wiring_, [](const auto& item) { return item.second.owner.get() != item.first; });
  // Doubling keeps full sweeps rare: 1500 live entries put the next one at 3000, while 100 leave
  // it at 1024.
  pruneAt_ = std::max<std::size_t>(1024, wiring_.size() * 2);
}

// Messages by name ------------------------------------------------------------------------------------

bool Registry::CallOperation(Component& component, std::string_view name, const std::string& text) const {
  const TypeInfo* type = TypeOf(component);
  const OperationInfo* op = type ? type->FindOperation(name) : nullptr;
  if (!op) return false;
  if (!op->takesArgument) {
    op->invoke(component, nullptr);
    return true;
  }
  // With an argument, only std::string qualifies. Going through invokeConstant gives an operation
  // that takes a mutable reference its own copy, leaving `text` unchanged.
  if (op->argumentType != typeid(std::string) || !op->invokeConstant) return false;
  op->invokeConstant(component, &text);
  return true;
}

void Registry::InstallMessageHandler(Engine& engine) const {
  engine.SetMessageHandler([this](Component& c, const std::string& handler, const std::string& text) {
    return CallOperation(c, handler, text);
  });
}

}  // namespace engine
