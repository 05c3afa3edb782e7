// Scene files: a scene as data, loaded through the component registry.
//
//   LoadSceneFile(engine, entry)             loads entry.file; matches Engine::SceneLoader
//   LoadSceneText(engine, fileName, json)    the same from text (fileName only names errors)
//   SetTextureResolver(resolver)             how a material's "texture" name becomes a texture
//
// The file is one JSON object with three optional members:
//
//   "materials": { "top": {"color": "#F2F0E6", "texture": "Image/top"}, … }
//       Shared materials; "color" defaults to white, "texture" is optional.
//   "templates": { "Cell": <object>, … }
//       Object trees built inactive under the hidden root "__templates", so their components never
//       run; copies are made with Instantiate. The root's "name" defaults to the template's key.
//   "objects": [ <object>, … ]
//       The scene's root objects.
//
// An <object>: "name" (required), "active" (true), "layer" (0),
//   "transform": {"position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z]},
//   "rect": {"anchorMin", "anchorMax", "pivot", "position" (anchored), "size" (size delta)} (each [x, y]),
//   "components": [ {"type": "Name", <field>: <value>, <event>: [<connection>, …]}, … ],
//   "children": [ <object>, … ] (a tree at most 100 levels deep, a root being level 1).
//
// Values: booleans, integers, numbers, strings; enumerations by value name or number; [x, y] and
// [x, y, z] ([x, y] leaves z as it was); colours "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]; lists as arrays.
// References: {"object": "A/B"}, {"template": "Cell"}, {"material": "top"}, or null. An object path
// starts at a root of the scene; inside a template it starts below the template's root ("." is the
// root itself) and falls back to the scene's roots, so a template may point outside itself.
// Paths resolve once every object exists, so references may point forward.
//
// A <connection>: {"target": "Path", "component": "Type", "call": "Operation", "arg": constant}.
// Without "arg" the event's payload goes to an operation taking its type; an operation without an
// argument ignores the payload.
//
// Loading is strict and all-or-nothing: every problem (malformed JSON, unknown member, type, field,
// operation, event, enum value, material, template or path, a value of the wrong kind, nesting too
// deep) is logged as one error line "file: object/path: Type.field: reason", all of them are
// reported, and the objects the load made are destroyed before it returns false. Components wake
// only when the load is done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Texture;
struct SceneEntry;

bool LoadSceneFile(Engine& engine, const SceneEntry& entry);
bool LoadSceneText(Engine& engine, std::string_view fileName, std::string_view json);

// Returns nullptr for an unknown name (a load error). Without a resolver every texture is unknown.
using TextureResolver = std::function<std::shared_ptr<Texture>(Engine&, const std::string& name)>;
void SetTextureResolver(TextureResolver resolver);

}  // namespace engine
