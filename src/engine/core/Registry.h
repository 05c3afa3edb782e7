// The component registry: every component type describes itself once, and the same description
// loads scene files, copies templates, prints state and delivers messages by name.
//
//   Registry::Instance()                    the process-wide registry
//   Register<T>(name, describe)             registers T once; describe(TypeBuilder<T>&) lists its parts
//     t.Field(name, &T::member)             bool, int, float, string, enum, Vec2, Vec3, Color,
//                                           MaterialRef, GameObject*, C* (any component), vectors of these
//     t.Operation(name, &T::Fn)             void Fn() or void Fn(A) for any A (by value or reference)
//     t.Event(name, &T::member)             a member of type Event<Args...>
//   RegisterEnum<E>(name, {{"A", E::A}})    value names of an enumeration used in fields
//   Find(name) / FindType(typeid) / TypeOf(component)   the description of a type, or nullptr
//   Create(name)                            a fresh component of a registered type, or nullptr
//   CopyFields(from, to, remap)             registered fields from → to, references remapped
//   WriteJson(component, writer) / ToJson   {"type": name, field: value…}; references as object paths
//   CanConnect(event, operation, constant)  why an event cannot drive an operation ("" when it can)
//   Connect(source, event, target, op, k)   wires an event to an operation and records the wiring
//   WiringOf(component)                     the recorded wiring of a component (template copies redo it)
//   CallOperation(component, name, text)    runs operation `name` taking a string (or nothing)
//   InstallMessageHandler(engine)           makes Engine::SendMessage reach CallOperation
//
// A connected operation receives the event's payload when it takes an argument of the payload's
// type, or a constant given at connection time; an operation without an argument ignores both.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RegistryValues.h"

namespace engine {

class Engine;

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<bool(Component&, const JsonValue&, ReadContext&, ReadError&)> read;
  std::function<void(const Component& from, Component& to, const RefRemap&)> copy;
  std::function<void(const Component&, JsonWriter&)> write;
};

struct OperationInfo {
  std::string name;
  bool takesArgument = false;
  std::type_index argumentType = typeid(void);  // decayed
  std::string argumentName;
  bool needsMutable = false;  // takes a non-const reference
  std::function<void(Component&, void* argument)> invoke;  // `argument` is ignored when none is taken
  // Set when the argument type can be written in a scene file as a constant.
  std::function<bool(const JsonValue&, ReadContext&, std::shared_ptr<const void>&, ReadError&)> readConstant;
  std::function<void(Component&, const void* constant)> invokeConstant;
};

struct EventInfo {
  std::string name;
  bool hasPayload = false;  // exactly one argument
  std::type_index payloadType = typeid(void);  // decayed
  std::string payloadName;
  bool payloadConst = false;
  // Adds a listener to the event of `source`; the listener gets the payload's address (or nullptr).
  std::function<void(Component& source, std::function<void(void* payload)>)> connect;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<EventInfo> events;

  const FieldInfo* FindField(std::string_view n) const;
  const OperationInfo* FindOperation(std::string_view n) const;
  const EventInfo* FindEvent(std::string_view n) const;
};

// One scene-wired connection of a component's event.
struct Wiring {
  const EventInfo* event = nullptr;
  Weak<Component> target;
  const OperationInfo* operation = nullptr;
  std::shared_ptr<const void> constant;  // null: the payload (or nothing) is passed on
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
    requires std::is_base_of_v<C, T>
  void Field(std::string name, M C::*member) {
    static_assert(SceneValue<M>, "this field type cannot be written in a scene file");
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = ValueTraits<M>::Name();
    f.read = [member](Component& c, const JsonValue& v, ReadContext& ctx, ReadError& e) {
      return ValueTraits<M>::Read(v, ctx, Self(c).*member, e);
    };
    f.copy = [member](const Component& from, Component& to, const RefRemap& remap) {
      M& value = Self(to).*member;
      value = Self(from).*member;
      ValueTraits<M>::Remap(value, remap);
    };
    f.write = [member](const Component& c, JsonWriter& w) { ValueTraits<M>::Write(Self(c).*member, w); };
    info_.fields.push_back(std::move(f));
  }

  template <class R, class C>
    requires std::is_base_of_v<C, T>
  void Operation(std::string name, R (C::*fn)()) {
    OperationInfo op;
    op.name = std::move(name);
    op.invoke = [fn](Component& c, void*) { (Self(c).*fn)(); };
    info_.operations.push_back(std::move(op));
  }
  template <class R, class C>
    requires std::is_base_of_v<C, T>
  void Operation(std::string name, R (C::*fn)() const) {
    OperationInfo op;
    op.name = std::move(name);
    op.invoke = [fn](Component& c, void*) { (Self(c).*fn)(); };
    info_.operations.push_back(std::move(op));
  }
  template <class R, class C, class A>
    requires std::is_base_of_v<C, T>
  void Operation(std::string name, R (C::*fn)(A)) {
    AddOperation<A>(std::move(name), [fn](T& self, auto&& arg) { (self.*fn)(std::forward<decltype(arg)>(arg)); });
  }
  template <class R, class C, class A>
    requires std::is_base_of_v<C, T>
  void Operation(std::string name, R (C::*fn)(A) const) {
    AddOperation<A>(std::move(name), [fn](T& self, auto&& arg) { (self.*fn)(std::forward<decltype(arg)>(arg)); });
  }

  template <class C, class... Args>
    requires std::is_base_of_v<C, T>
  void Event(std::string name, engine::Event<Args...> C::*member) {
    EventInfo ev;
    ev.name = std::move(name);
    if constexpr (sizeof...(Args) == 1) {
      using P = std::tuple_element_t<0, std::tuple<Args...>>;
      ev.hasPayload = true;
      ev.payloadType = typeid(std::remove_cvref_t<P>);
      ev.payloadName = TypeDisplayName<std::remove_cvref_t<P>>();
      ev.payloadConst = std::is_const_v<std::remove_reference_t<P>>;
      ev.connect = [member](Component& c, std::function<void(void*)> listener) {
        (Self(c).*member).Connect([listener = std::move(listener)](P payload) {
          listener(const_cast<void*>(static_cast<const void*>(std::addressof(payload))));
        });
      };
    } else {
      ev.connect = [member](Component& c, std::function<void(void*)> listener) {
        (Self(c).*member).Connect([listener = std::move(listener)](Args...) { listener(nullptr); });
      };
    }
    info_.events.push_back(std::move(ev));
  }

 private:
  static T& Self(Component& c) { return static_cast<T&>(c); }
  static const T& Self(const Component& c) { return static_cast<const T&>(c); }

  template <class A, class Call>
  void AddOperation(std::string name, Call call) {
    static_assert(!std::is_rvalue_reference_v<A>, "operations take their argument by value or lvalue reference");
    using D = std::remove_cvref_t<A>;
    constexpr bool needsMutable = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    OperationInfo op;
    op.name = std::move(name);
    op.takesArgument = true;
    op.argumentType = typeid(D);
    op.argumentName = TypeDisplayName<D>();
    op.needsMutable = needsMutable;
    op.invoke = [call](Component& c, void* arg) { call(Self(c), *static_cast<D*>(arg)); };
    if constexpr (SceneValue<D> && std::is_copy_constructible_v<D>) {
      op.readConstant = [](const JsonValue& v, ReadContext& ctx, std::shared_ptr<const void>& out, ReadError& e) {
        auto value = std::make_shared<D>();
        if (!ValueTraits<D>::Read(v, ctx, *value, e)) return false;
        out = std::move(value);
        return true;
      };
      op.invokeConstant = [call](Component& c, const void* constant) {
        const D& k = *static_cast<const D*>(constant);
        if constexpr (needsMutable) {
          D copy = k;  // the shared constant must not change between calls
          call(Self(c), copy);
        } else {
          call(Self(c), k);
        }
      };
    }
    info_.operations.push_back(std::move(op));
  }

  TypeInfo& info_;
};

class Registry {
 public:
  static Registry& Instance();

  // A second registration of the same name and type is ignored; a name taken by another type is
  // refused with an error line.
  template <class T, class Describe>
  void Register(std::string name, Describe&& describe) {
    static_assert(std::is_base_of_v<Component, T>, "only components register");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if (!Claim(*info)) return;
    TypeBuilder<T> builder(*info);
    describe(builder);
    Add(std::move(info));
  }

  template <class E>
  void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    detail::EnumTable table{std::move(name), {}};
    for (const auto& [n, v] : values) table.values.emplace_back(n, static_cast<int64_t>(v));
    AddEnum(typeid(E), std::move(table));
  }
  const detail::EnumTable* FindEnum(std::type_index type) const;

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* TypeOf(const Component& component) const;
  const TypeInfo* FindType(std::type_index type) const;
  std::unique_ptr<Component> Create(std::string_view name) const;

  // False when `from` is not of a registered type or `to` is not of the same type.
  bool CopyFields(const Component& from, Component& to, const RefRemap& remap) const;

  void WriteJson(const Component& component, JsonWriter& writer) const;
  std::string ToJson(const Component& component) const;

  std::string CanConnect(const EventInfo& event, const OperationInfo& operation, bool withConstant) const;
  // Wires and records the connection; refuses (false, nothing connected) what CanConnect objects to.
  bool Connect(Component& source, const EventInfo& event, Component& target, const OperationInfo& operation,
               std::shared_ptr<const void> constant);
  std::vector<Wiring> WiringOf(const Component& component);

  bool CallOperation(Component& component, std::string_view name, const std::string& text) const;
  void InstallMessageHandler(Engine& engine) const;

 private:
  Registry() = default;
  bool Claim(const TypeInfo& info) const;
  void Add(std::unique_ptr<TypeInfo> info);
  void AddEnum(std::type_index type, detail::EnumTable table);
  void PruneWiring();

  std::vector<std::unique_ptr<TypeInfo>> types_;  // owned for the process: wiring points into them
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::unordered_map<std::type_index, detail::EnumTable> enums_;

  // Keyed by address; `owner` tells a live entry from one whose component died and whose address
  // a new component may now reuse.
  struct WiringEntry {
    Weak<Component> owner;
    std::vector<Wiring> wiring;
  };
  std::unordered_map<const Component*, WiringEntry> wiring_;
  std::size_t pruneAt_ = 1024;
};

}  // namespace engine
