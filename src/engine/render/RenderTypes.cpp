/*
 * Teaches the scene-file registry how to read and write the drawing components. ValueTraits
 * specialisations convert meshes, rectangles and layer masks between JSON and C++ values, and
 * RegisterRenderTypes ties the components' fields to their JSON keys. The specialisations come
 * before that function because C++ needs them declared before any use that would instantiate them.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/core/Registry.h"

namespace engine {

using MeshRef = std::shared_ptr<const Mesh>;

// Meshes are named, never written out vertex by vertex in a scene file.
template <>
struct ValueTraits<MeshRef> : NoRemap {
  static std::string Name() { return "a mesh name (\"triangle\" or \"quad\")"; }
  static bool Read(const JsonValue& v, ReadContext&, MeshRef& out, ReadError& e) {
    // The assignment binds tighter than the comma, so this stores the error in e and then returns
    // false.
    if (!v.IsString()) return e = detail::Expected(Name(), v), false;
    // An unknown name sets the output to null as well as returning the error below.
    out = Mesh::Builtin(v.GetString());
    if (!out) return e.message = std::string("no built-in mesh \"") + v.GetString() + "\"", false;
    return true;
  }
  static void Write(const MeshRef& m, JsonWriter& w) {
    if (m) ValueTraits<std::string>::Write(m->name, w);
    else w.Null();
  }
};

template <>
struct ValueTraits<Rect> : NoRemap {
  static std::string Name() { return "[x, y, w, h]"; }
  static bool Read(const JsonValue& v, ReadContext&, Rect& out, ReadError& e) {
    float f[4];
    if (!detail::ReadVec(v, f, 4, 4)) return e = detail::Expected(Name(), v), false;
    // Copied only once all four numbers are read, so a failed read leaves the output as it was.
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Write(const Rect& r, JsonWriter& w) {
    w.StartArray();
    for (float f : {r.x, r.y, r.w, r.h}) detail::WriteFloat(w, f);
    w.EndArray();
  }
};

// A camera's layer mask: bit k set draws layer k (1 = layer 0 only, 3 = layers 0 and 1).
template <>
struct ValueTraits<uint32_t> : NoRemap {
  static std::string Name() { return "a non-negative integer bit mask"; }
  static bool Read(const JsonValue& v, ReadContext&, uint32_t& out, ReadError& e) {
    if (!v.IsUint()) return e = detail::Expected(Name(), v), false;
    // The number is taken as it stands: 5, binary 101, draws layers 0 and 2.
    out = v.GetUint();
    return true;
  }
  static void Write(uint32_t m, JsonWriter& w) { w.Uint(m); }
};

// The quoted names are the keys scene files use, so renaming one breaks files already written with
// it.
void RegisterRenderTypes() {
  auto& reg = Registry::Instance();
  reg.RegisterEnum<Camera::ClearMode>("ClearMode", {{"None", Camera::ClearMode::None},
                                                    {"SolidColor", Camera::ClearMode::SolidColor}});
  reg.Register<MeshRenderer>("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("material", &MeshRenderer::material);
    t.Field("sortingOrder", &MeshRenderer::sortingOrder);
  });
  reg.Register<Camera>("Camera", [](TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("depth", &Camera::depth);
    t.Field("viewport", &Camera::viewport);
    t.Field("clear", &Camera::clear);
    t.Field("background", &Camera::background);
    t.Field("cullingMask", &Camera::cullingMask);
  });
}

}  // namespace engine
