// Internals of the component registry: how each kind of field value is read from a scene file,
// written for state dumps and remapped in template copies. No promise of stability; include
// engine/core/Registry.h instead.
//
// A type T can be a field, a constant argument or a list element when ValueTraits<T> exists:
//   Name()                          how error messages call it ("an integer", "a Vec2")
//   Read(json, context, out, error) false with `error` filled when the JSON does not fit
//   Write(value, writer)            JSON for dumps; references are written as object paths
//   Remap(value, remap)             points references into a copied tree at the copy
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/render/Material.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

using JsonValue = rapidjson::Value;
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Where a value did not fit: `at` locates it inside the field ("[2]"), `message` says why.
struct ReadError {
  std::string at;
  std::string message;
};

// What references in a scene file resolve against; the scene loader provides it.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual GameObject* FindObject(std::string_view path) = 0;    // nullptr when missing
  virtual GameObject* FindTemplate(std::string_view name) = 0;  // the template's root, or nullptr
  virtual MaterialRef FindMaterial(std::string_view name) = 0;  // nullptr when missing
  // The engine being loaded into, for values that load resources (audio clips); null when none.
  virtual Engine* LoadingEngine() { return nullptr; }
};

// Old → new objects and components of a template copy; anything not in the maps is kept.
struct RefRemap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  GameObject* Map(GameObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* Map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

namespace detail {
// Short JSON of a value for "got ..." in messages, cut at a readable length.
std::string Describe(const JsonValue& v);
ReadError Expected(std::string_view what, const JsonValue& got);
std::string DemangledName(std::type_index type);
std::string TypeName(std::type_index type);  // the registered name of a component or enum, else demangled
void WriteFloat(JsonWriter& w, float f);
void WritePath(JsonWriter& w, const GameObject* o);

bool ReadVec(const JsonValue& v, float* out, int minCount, int maxCount);
bool ReadColor(const JsonValue& v, Color& out);
std::string ColorText(const Color& c);

// References are {"object": path}, {"template": name} or null; resolves to the object.
bool ReadObjectRef(const JsonValue& v, ReadContext& ctx, GameObject*& out, ReadError& error, std::string_view what);

// Enumerations registered with their value names (see Registry::RegisterEnum).
struct EnumTable {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;
};
const EnumTable* FindEnum(std::type_index type);
}  // namespace detail

template <class T, class Enable = void>
struct ValueTraits;  // no traits: the type cannot appear in a scene file

template <class T>
concept SceneValue = requires(const JsonValue& v, ReadContext& c, T& out, ReadError& e, JsonWriter& w, const RefRemap& r) {
  { ValueTraits<T>::Name() } -> std::convertible_to<std::string>;
  { ValueTraits<T>::Read(v, c, out, e) } -> std::same_as<bool>;
  ValueTraits<T>::Write(std::as_const(out), w);
  ValueTraits<T>::Remap(out, r);
};

// Plain values carry no references.
struct NoRemap {
  template <class T>
  static void Remap(T&, const RefRemap&) {}
};

template <>
struct ValueTraits<bool> : NoRemap {
  static std::string Name() { return "a boolean"; }
  static bool Read(const JsonValue& v, ReadContext&, bool& out, ReadError& e) {
    if (!v.IsBool()) return e = detail::Expected(Name(), v), false;
    out = v.GetBool();
    return true;
  }
  static void Write(bool b, JsonWriter& w) { w.Bool(b); }
};

template <>
struct ValueTraits<int> : NoRemap {
  static std::string Name() { return "an integer"; }
  static bool Read(const JsonValue& v, ReadContext&, int& out, ReadError& e) {
    if (!v.IsInt()) return e = detail::Expected(Name(), v), false;
    out = v.GetInt();
    return true;
  }
  static void Write(int i, JsonWriter& w) { w.Int(i); }
};

template <>
struct ValueTraits<float> : NoRemap {
  static std::string Name() { return "a number"; }
  static bool Read(const JsonValue& v, ReadContext&, float& out, ReadError& e) {
    if (!v.IsNumber()) return e = detail::Expected(Name(), v), false;
    out = static_cast<float>(v.GetDouble());
    return true;
  }
  static void Write(float f, JsonWriter& w) { detail::WriteFloat(w, f); }
};

template <>
struct ValueTraits<std::string> : NoRemap {
  static std::string Name() { return "a string"; }
  static bool Read(const JsonValue& v, ReadContext&, std::string& out, ReadError& e) {
    if (!v.IsString()) return e = detail::Expected(Name(), v), false;
    out.assign(v.GetString(), v.GetStringLength());
    return true;
  }
  static void Write(const std::string& s, JsonWriter& w) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); }
};

template <>
struct ValueTraits<Vec2> : NoRemap {
  static std::string Name() { return "[x, y]"; }
  static bool Read(const JsonValue& v, ReadContext&, Vec2& out, ReadError& e) {
    float f[2];
    if (!detail::ReadVec(v, f, 2, 2)) return e = detail::Expected(Name(), v), false;
    out = {f[0], f[1]};
    return true;
  }
  static void Write(const Vec2& p, JsonWriter& w) {
    w.StartArray();
    detail::WriteFloat(w, p.x);
    detail::WriteFloat(w, p.y);
    w.EndArray();
  }
};

// [x, y] is accepted for a Vec3 and leaves z as it was (a scale keeps z = 1): the world is flat.
template <>
struct ValueTraits<Vec3> : NoRemap {
  static std::string Name() { return "[x, y, z]"; }
  static bool Read(const JsonValue& v, ReadContext&, Vec3& out, ReadError& e) {
    float f[3] = {out.x, out.y, out.z};
    if (!detail::ReadVec(v, f, 2, 3)) return e = detail::Expected(Name(), v), false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  static void Write(const Vec3& p, JsonWriter& w) {
    w.StartArray();
    detail::WriteFloat(w, p.x);
    detail::WriteFloat(w, p.y);
    detail::WriteFloat(w, p.z);
    w.EndArray();
  }
};

template <>
struct ValueTraits<Color> : NoRemap {
  static std::string Name() { return "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])"; }
  static bool Read(const JsonValue& v, ReadContext&, Color& out, ReadError& e) {
    if (!detail::ReadColor(v, out)) return e = detail::Expected(Name(), v), false;
    return true;
  }
  static void Write(const Color& c, JsonWriter& w) { ValueTraits<std::string>::Write(detail::ColorText(c), w); }
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> : NoRemap {
  static std::string Name() {
    const auto* t = detail::FindEnum(typeid(E));
    return t ? "a " + t->name + " name or number" : "a registered enumeration";
  }
  static bool Read(const JsonValue& v, ReadContext&, E& out, ReadError& e) {
    const auto* t = detail::FindEnum(typeid(E));
    if (!t) return e.message = "enumeration " + detail::DemangledName(typeid(E)) + " is not registered", false;
    for (const auto& [name, value] : t->values) {
      const bool match = v.IsString() ? name == std::string_view(v.GetString(), v.GetStringLength())
                                      : v.IsInt64() && v.GetInt64() == value;
      if (match) return out = static_cast<E>(value), true;
    }
    e = detail::Expected(Name(), v);
    return false;
  }
  static void Write(E value, JsonWriter& w) {
    if (const auto* t = detail::FindEnum(typeid(E)))
      for (const auto& [name, number] : t->values)
        if (number == static_cast<int64_t>(value)) return ValueTraits<std::string>::Write(name, w);
    w.Int64(static_cast<int64_t>(value));
  }
};

template <>
struct ValueTraits<MaterialRef> : NoRemap {
  static std::string Name() { return "{\"material\": name} or null"; }
  static bool Read(const JsonValue& v, ReadContext& ctx, MaterialRef& out, ReadError& e) {
    if (v.IsNull()) return out = nullptr, true;
    if (!v.IsObject() || v.MemberCount() != 1 || !v.HasMember("material") || !v["material"].IsString())
      return e = detail::Expected(Name(), v), false;
    out = ctx.FindMaterial(v["material"].GetString());
    if (!out) return e.message = std::string("no material \"") + v["material"].GetString() + "\" in the scene", false;
    return true;
  }
  static void Write(const MaterialRef& m, JsonWriter& w) {
    if (m) ValueTraits<std::string>::Write(m->name, w);
    else w.Null();
  }
};

template <>
struct ValueTraits<GameObject*> {
  static std::string Name() { return "{\"object\": path}, {\"template\": name} or null"; }
  static bool Read(const JsonValue& v, ReadContext& ctx, GameObject*& out, ReadError& e) {
    return detail::ReadObjectRef(v, ctx, out, e, Name());
  }
  static void Write(const GameObject* o, JsonWriter& w) { detail::WritePath(w, o); }
  static void Remap(GameObject*& o, const RefRemap& r) { o = r.Map(o); }
};

// A component reference names the object; the component is that object's first of type C.
template <class C>
struct ValueTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static std::string Name() { return "{\"object\": path}, {\"template\": name} or null"; }
  static bool Read(const JsonValue& v, ReadContext& ctx, C*& out, ReadError& e) {
    GameObject* o = nullptr;
    if (!detail::ReadObjectRef(v, ctx, o, e, Name())) return false;
    out = o ? o->GetComponent<C>() : nullptr;
    if (o && !out) return e.message = "\"" + o->Path() + "\" has no " + detail::TypeName(typeid(C)), false;
    return true;
  }
  static void Write(const C* c, JsonWriter& w) { detail::WritePath(w, c ? &c->gameObject() : nullptr); }
  static void Remap(C*& c, const RefRemap& r) {
    // The copy of a C is a C: it was made by the same registered factory.
    if (c) c = static_cast<C*>(r.Map(static_cast<Component*>(c)));
  }
};

template <class T>
struct ValueTraits<std::vector<T>, std::enable_if_t<SceneValue<T>>> {
  static std::string Name() { return "a list of " + ValueTraits<T>::Name(); }
  static bool Read(const JsonValue& v, ReadContext& ctx, std::vector<T>& out, ReadError& e) {
    if (!v.IsArray()) return e = detail::Expected("a list", v), false;
    std::vector<T> items(v.Size());
    for (rapidjson::SizeType k = 0; k < v.Size(); ++k) {
      T item{};
      if (!ValueTraits<T>::Read(v[k], ctx, item, e)) return e.at = "[" + std::to_string(k) + "]" + e.at, false;
      items[k] = std::move(item);
    }
    out = std::move(items);
    return true;
  }
  static void Write(const std::vector<T>& list, JsonWriter& w) {
    w.StartArray();
    for (const auto& item : list) ValueTraits<T>::Write(item, w);
    w.EndArray();
  }
  static void Remap(std::vector<T>& list, const RefRemap& r) {
    for (auto&& item : list) ValueTraits<T>::Remap(item, r);  // && also binds vector<bool>'s proxies
  }
};

// An optional value: null (or a field left out) is none.
template <class T>
struct ValueTraits<std::optional<T>, std::enable_if_t<SceneValue<T>>> {
  static std::string Name() { return ValueTraits<T>::Name() + " or null"; }
  static bool Read(const JsonValue& v, ReadContext& ctx, std::optional<T>& out, ReadError& e) {
    if (v.IsNull()) return out.reset(), true;
    T value{};
    if (!ValueTraits<T>::Read(v, ctx, value, e)) return false;
    out = std::move(value);
    return true;
  }
  static void Write(const std::optional<T>& value, JsonWriter& w) {
    if (value) ValueTraits<T>::Write(*value, w);
    else w.Null();
  }
  static void Remap(std::optional<T>& value, const RefRemap& r) {
    if (value) ValueTraits<T>::Remap(*value, r);
  }
};

// How error messages name a type that may or may not be a scene value.
template <class T>
std::string TypeDisplayName() {
  if constexpr (std::is_same_v<T, std::string>) return "string";
  else return detail::TypeName(typeid(T));
}

}  // namespace engine
