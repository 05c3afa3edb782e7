/*
 * Converts JSON field values to engine values and back, and words the errors for values that do
 * not fit. The vector and colour readers only answer with a bool, and the ValueTraits in the
 * header turn a false into a message; object references fill in their own error, because a wrong
 * shape and a missing target read differently. Type and enum names are looked up in the shared
 * Registry instance.
 */
#include "engine/core/RegistryValues.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Registry.h"

namespace engine::detail {

// Cuts after 60 bytes: 61 bytes of JSON come back as the first 60 plus "...", 63 in all.
std::string Describe(const JsonValue& v) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  v.Accept(writer);
  std::string text(buffer.GetString(), buffer.GetSize());
  constexpr std::size_t kMax = 60;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

ReadError Expected(std::string_view what, const JsonValue& got) {
  return {{}, "expected " + std::string(what) + ", got " + Describe(got)};
}

std::string DemangledName(std::type_index type) {
  int status = 0;
  // __cxa_demangle hands back a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Floats go out as the shortest decimal that reads back to the same float ("0.1", not
// "0.10000000149011612"): printing the double parsed from that text gives that text back.
std::string TypeName(std::type_index type) {
  const Registry& registry = Registry::Instance();
  if (const auto* t = registry.FindType(type)) return t->name;
  if (const auto* e = registry.FindEnum(type)) return e->name;
  return DemangledName(type);
}

void WriteFloat(JsonWriter& w, float f) {
  char text[32];
  // to_chars adds no terminator and strtod needs one, so the last byte of the buffer is kept free
  // for it.
  const auto end = std::to_chars(text, text + sizeof text - 1, f).ptr;
  *end = '\0';
  w.Double(std::strtod(text, nullptr));
}

void WritePath(JsonWriter& w, const GameObject* o) {
  if (!o) return (void)w.Null();
  const std::string path = o->Path();
  w.String(path.data(), static_cast<rapidjson::SizeType>(path.size()));
}

// The length is checked first, so `out` needs room for maxCount floats and no more. A non-number
// part-way returns false with the earlier elements already stored, so callers pass a local array
// and copy on success.
bool ReadVec(const JsonValue& v, float* out, int minCount, int maxCount) {
  if (!v.IsArray() || static_cast<int>(v.Size()) < minCount || static_cast<int>(v.Size()) > maxCount) return false;
  for (rapidjson::SizeType k = 0; k < v.Size(); ++k) {
    if (!v[k].IsNumber()) return false;
    out[k] = static_cast<float>(v[k].GetDouble());
  }
  return true;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ReadColor(const JsonValue& v, Color& out) {
  if (v.IsArray()) {
    float f[4] = {1, 1, 1, 1};
    if (!ReadVec(v, f, 3, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  if (!v.IsString()) return false;
  const std::string_view s(v.GetString(), v.GetStringLength());
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // "#FF8000" visits k = 1, 3 and 5 and sets bytes 0 to 2 to 255, 128 and 0; alpha stays 255. The
  // length check above keeps s[k + 1] inside the string.
  for (std::size_t k = 1; k < s.size(); k += 2) {
    const int hi = HexDigit(s[k]), lo = HexDigit(s[k + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

std::string ColorText(const Color& c) {
  // Room for '#', eight hex digits and the terminator.
  char text[10];
  if (c.A8() == 255)
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.R8(), c.G8(), c.B8());
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.R8(), c.G8(), c.B8(), c.A8());
  return text;
}

bool ReadObjectRef(const JsonValue& v, ReadContext& ctx, GameObject*& out, ReadError& error, std::string_view what) {
  if (v.IsNull()) return out = nullptr, true;
  // Exactly one member, so an object giving both "object" and "template" is refused as ambiguous.
  if (!v.IsObject() || v.MemberCount() != 1) return error = Expected(what, v), false;
  const auto& member = *v.MemberBegin();
  const std::string_view key(member.name.GetString(), member.name.GetStringLength());
  if ((key != "object" && key != "template") || !member.value.IsString()) return error = Expected(what, v), false;
  const std::string_view name(member.value.GetString(), member.value.GetStringLength());
  if (key == "object") {
    out = ctx.FindObject(name);
    if (!out) return error.message = "no object at \"" + std::string(name) + "\"", false;
  } else {
    out = ctx.FindTemplate(name);
    if (!out) return error.message = "no template \"" + std::string(name) + "\" in the scene", false;
  }
  return true;
}

const EnumTable* FindEnum(std::type_index type) { return Registry::Instance().FindEnum(type); }

}  // namespace engine::detail
