/*
 * Loads a JSON scene into a running engine, as a whole or not at all. Materials are read first,
 * then templates and scene objects are built, with each component created at once but its JSON
 * queued in pending_. Once the whole tree exists the queue is worked off, reading fields and
 * connecting events, so a reference may point to something further down the file. Mistakes are
 * logged and counted while reading goes on, so one attempt reports as many as it can; if the count
 * is not zero at the end, all that was made is destroyed before the engine's batch closes.
 */
#include "engine/core/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <rapidjson/error/en.h>

#include "engine/core/DataFolders.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {

// One resolver for the whole program, empty until SetTextureResolver is called. As a
// function-local static it is created on first use, so it can be set at any point of start-up.
TextureResolver& Resolver() {
  static TextureResolver resolver;
  return resolver;
}

// The view points into the parsed document and is valid only as long as that is. Passing the
// length keeps strings with embedded NULs whole.
std::string_view Text(const JsonValue& v) { return {v.GetString(), v.GetStringLength()}; }

// The deepest tree a file may describe, counting a root as level 1.
constexpr int kMaxLevels = 100;

// Builds a scene in two passes: first every object and component (so that every path exists),
// then every component's fields and connections.
class SceneBuilder final : public ReadContext {
 public:
  SceneBuilder(Engine& engine, std::string_view file) : engine_(engine), file_(file) {}

  bool Load(std::string_view json);

  // Inside a template, "." is its root and other paths are tried below that root first, so a
  // template's own child wins over a scene object with the same path. Outside a template only the
  // engine-wide lookup applies.
  GameObject* FindObject(std::string_view path) override {
    if (templateRoot_) {
      if (path == ".") return templateRoot_;
      if (auto* o = templateRoot_->FindChild(path)) return o;
    }
    return engine_.FindPath(path);
  }
  GameObject* FindTemplate(std::string_view name) override {
    auto it = templates_.find(std::string(name));
    return it == templates_.end() ? nullptr : it->second;
  }
  MaterialRef FindMaterial(std::string_view name) override {
    auto it = materials_.find(std::string(name));
    return it == materials_.end() ? nullptr : it->second;
  }
  Engine* LoadingEngine() override { return &engine_; }

 private:
  // A component waiting for its fields. `json` points into the document that Load holds as a
  // local, so the queue must be worked off before Load returns and the document must not be
  // changed meanwhile. `templateRoot` is null for components of plain scene objects.
  struct Pending {
    Component* component;
    const TypeInfo* type;
    const JsonValue* json;
    GameObject* templateRoot;
  };

  // Every call makes the load fail in the end, through errors_. A problem that should only be
  // reported has to go to LogError directly, as a missing texture does.
  void Error(std::string_view where, std::string_view what) {
    ++errors_;
    std::string line = file_ + ": ";
    if (!where.empty()) line.append(where).append(": ");
    line.append(what);
    LogError(line);
  }
  void ReadMaterials(const JsonValue& table);
  void ReadTemplates(const JsonValue& table);
  // `level` is 1 for a root (of the scene or of a template).
  GameObject* Build(const JsonValue& desc, GameObject* parent, GameObject* templateRoot, bool isTemplateRoot,
                    std::string_view defaultName, const std::string& where, int level);
  void ReadComponents(const JsonValue& list, GameObject& o, GameObject* templateRoot);
  template <class V>
  void ReadParts(const JsonValue& desc, const std::string& where, std::initializer_list<std::pair<const char*, V*>> parts);
  void Apply(const Pending& p);
  void Wire(const Pending& p, const EventInfo& event, const JsonValue& list, const std::string& where);
  void DestroyMade();

  Engine& engine_;
  std::string file_;
  int errors_ = 0;
  std::vector<GameObject*> made_;  // roots this load created
  std::unordered_map<std::string, MaterialRef> materials_;
  std::unordered_map<std::string, GameObject*> templates_;
  // Worked off in the order the components were created.
  std::vector<Pending> pending_;
  GameObject* templateRoot_ = nullptr;  // the template whose fields are being read, if any
};

// Returns true only if no error was counted. A parse failure or a document that is not an object
// returns before the batch is opened, so there is nothing to undo.
bool SceneBuilder::Load(std::string_view json) {
  rapidjson::Document doc;
  // The iterative parser keeps its state on the heap, so deeply nested input cannot overflow the
  // call stack here. Invalid UTF-8 in a string counts as a parse error.
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
  if (doc.HasParseError()) {
    Error({}, "invalid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                  rapidjson::GetParseError_En(doc.GetParseError()));
    return false;
  }
  if (!doc.IsObject()) {
    Error({}, "expected an object with \"materials\", \"templates\" and \"objects\", got " + detail::Describe(doc));
    return false;
  }
  for (const auto& m : doc.GetObject()) {
    const auto key = Text(m.name);
    // An unknown member does not stop the load at once; the rest is still read to find further
    // errors.
    if (key != "materials" && key != "templates" && key != "objects") Error({}, "unknown member \"" + std::string(key) + "\"");
  }

  // From here on there is no early return, so EndBatch is reached whatever errors the steps below
  // report.
  engine_.BeginBatch();
  if (doc.HasMember("materials")) ReadMaterials(doc["materials"]);
  if (doc.HasMember("templates")) ReadTemplates(doc["templates"]);
  if (doc.HasMember("objects")) {
    const JsonValue& objects = doc["objects"];
    if (!objects.IsArray()) {
      Error("objects", "expected a list of objects, got " + detail::Describe(objects));
    } else {
      for (rapidjson::SizeType k = 0; k < objects.Size(); ++k)
        Build(objects[k], nullptr, nullptr, false, {}, "objects[" + std::to_string(k) + "]", 1);
    }
  }
  // Runs even after errors, so mistakes in fields are reported in the same attempt as mistakes in
  // structure.
  for (const auto& p : pending_) Apply(p);
  // Must stay before EndBatch: components not yet marked as destroyed would wake when the batch
  // closes.
  if (errors_ > 0) DestroyMade();
  engine_.EndBatch();
  return errors_ == 0;
}

void SceneBuilder::ReadMaterials(const JsonValue& table) {
  if (!table.IsObject()) return Error("materials", "expected an object of materials, got " + detail::Describe(table));
  for (const auto& m : table.GetObject()) {
    const std::string name(Text(m.name));
    const std::string where = "materials." + name;
    // The first definition stays in the table.
    if (materials_.count(name)) {
      Error(where, "defined twice");
      continue;
    }
    if (!m.value.IsObject()) {
      Error(where, "expected {\"color\": ..., \"texture\": name}, got " + detail::Describe(m.value));
      continue;
    }
    auto material = std::make_shared<Material>();
    material->name = name;
    for (const auto& part : m.value.GetObject()) {
      const auto key = Text(part.name);
      ReadError e;
      if (key == "color") {
        if (!ValueTraits<Color>::Read(part.value, *this, material->color, e)) Error(where + ".color", e.message);
      } else if (key == "texture") {
        if (!part.value.IsString()) {
          Error(where + ".texture", "expected a texture name, got " + detail::Describe(part.value));
        } else if (!Resolver() || !(material->texture = Resolver()(engine_, std::string(Text(part.value))))) {
          // A missing picture costs only itself: the material draws its colour alone.
          LogError(file_ + ": " + where + ".texture: texture \"" + std::string(Text(part.value)) +
                   "\" cannot be loaded; the material draws its colour alone");
        }
      } else {
        Error(where, "unknown member \"" + std::string(key) + "\"");
      }
    }
    // A material with a bad part is still entered, so fields that name it do not add "no material"
    // errors on top. Fields that name the same material share this one instance.
    materials_[name] = std::move(material);
  }
}

void SceneBuilder::ReadTemplates(const JsonValue& table) {
  if (!table.IsObject()) return Error("templates", "expected an object of templates, got " + detail::Describe(table));
  // Templates hang below one inactive object, which keeps them apart from the scene's own objects.
  // Only this parent goes into made_; the templates are reached through its children.
  GameObject* hidden = engine_.CreateObject("__templates");
  hidden->SetActive(false);
  made_.push_back(hidden);
  for (const auto& m : table.GetObject()) {
    const std::string name(Text(m.name));
    if (templates_.count(name)) {
      Error("templates." + name, "defined twice");
      continue;
    }
    // The table key is what references use. It is also the object's default name, so a "name"
    // member renames the object but not the template.
    if (GameObject* root = Build(m.value, hidden, nullptr, true, name, "templates." + name, 1)) templates_[name] = root;
  }
}

// Creates one object and, recursively, its children. Null comes back only if the description is
// not an object; after other errors the object still exists, so that its components and children
// are checked too.
GameObject* SceneBuilder::Build(const JsonValue& desc, GameObject* parent, GameObject* templateRoot,
                                bool isTemplateRoot, std::string_view defaultName, const std::string& where,
                                int level) {
  if (!desc.IsObject()) {
    Error(where, "expected an object, got " + detail::Describe(desc));
    return nullptr;
  }
  std::string name(defaultName);
  if (desc.HasMember("name") && desc["name"].IsString()) name = Text(desc["name"]);
  else if (desc.HasMember("name")) Error(where, "expected a string \"name\", got " + detail::Describe(desc["name"]));
  else if (name.empty()) Error(where, "an object needs a \"name\"");

  GameObject* o = engine_.CreateObject(name, parent);
  // Objects with a parent are not recorded, because DestroyMade finds them through their root.
  if (!parent) made_.push_back(o);
  // A template's root belongs to its own template, and its components and children are given the
  // same root. In the scene proper the value stays null all the way down.
  if (isTemplateRoot) templateRoot = o;
  const std::string path = o->Path();

  for (const auto& m : desc.GetObject()) {
    const auto key = Text(m.name);
    const JsonValue& v = m.value;
    if (key == "name") continue;
    if (key == "active") {
      if (v.IsBool()) o->SetActive(v.GetBool());
      else Error(path, "active: expected a boolean, got " + detail::Describe(v));
    } else if (key == "layer") {
      if (v.IsInt()) o->layer = v.GetInt();
      else Error(path, "layer: expected an integer, got " + detail::Describe(v));
    } else if (key == "transform") {
      Transform& t = o->transform;
      // These values go straight into the object's transform, so parts the file leaves out keep
      // their initial values, and a two-number scale keeps its z.
      ReadParts<Vec3>(v, path + ": transform",
                      {{"position", &t.localPosition}, {"rotation", &t.localEulerAngles}, {"scale", &t.localScale}});
    } else if (key == "rect") {
      RectTransform& r = o->AddRect();
      ReadParts<Vec2>(v, path + ": rect",
                      {{"anchorMin", &r.anchorMin}, {"anchorMax", &r.anchorMax}, {"pivot", &r.pivot},
                       {"position", &r.anchoredPosition}, {"size", &r.sizeDelta}});
    } else if (key == "components") {
      ReadComponents(v, *o, templateRoot);
    } else if (key == "children") {
      if (!v.IsArray()) {
        Error(path, "children: expected a list of objects, got " + detail::Describe(v));
        continue;
      }
      // Building recurses: a file nested thousands deep would overflow the stack.
      if (level >= kMaxLevels && v.Size() > 0) {
        // An object on level 99 may have children, which are on level 100; those may only give an
        // empty list. The object itself is kept and its other members are still read.
        Error(path, "children: more than " + std::to_string(kMaxLevels) + " levels of nesting");
        continue;
      }
      for (rapidjson::SizeType k = 0; k < v.Size(); ++k)
        Build(v[k], o, templateRoot, false, {}, path + ": children[" + std::to_string(k) + "]", level + 1);
    } else {
      Error(path, "unknown member \"" + std::string(key) + "\"");
    }
  }
  return o;
}

// `where` is "path: transform"; errors read "path: transform.position: ...".
template <class V>
void SceneBuilder::ReadParts(const JsonValue& desc, const std::string& where,
                             std::initializer_list<std::pair<const char*, V*>> parts) {
  if (!desc.IsObject()) return Error(where, "expected an object, got " + detail::Describe(desc));
  for (const auto& m : desc.GetObject()) {
    const auto key = Text(m.name);
    // Stays null if the key matches none of the listed parts, which is how a misspelt member is
    // caught.
    V* target = nullptr;
    for (const auto& [name, out] : parts)
      if (key == name) target = out;
    ReadError e;
    if (!target) Error(where, "unknown member \"" + std::string(key) + "\"");
    else if (!ValueTraits<V>::Read(m.value, *this, *target, e)) Error(where + "." + std::string(key), e.message);
  }
}

// Creates the components and queues their JSON without reading any field. An entry with a bad
// shape or an unknown type is reported and not queued, so its members cause no further errors.
void SceneBuilder::ReadComponents(const JsonValue& list, GameObject& o, GameObject* templateRoot) {
  const std::string path = o.Path();
  if (!list.IsArray()) return Error(path, "components: expected a list of components, got " + detail::Describe(list));
  for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
    const JsonValue& c = list[k];
    const std::string where = path + ": components[" + std::to_string(k) + "]";
    if (!c.IsObject() || !c.HasMember("type") || !c["type"].IsString()) {
      Error(where, "expected {\"type\": name, ...}, got " + detail::Describe(c));
      continue;
    }
    const std::string typeName(Text(c["type"]));
    const TypeInfo* type = Registry::Instance().Find(typeName);
    if (!type) {
      Error(path, typeName + ": unknown component type");
      continue;
    }
    Component* component = o.AddComponent(type->create());
    // The address of the list element stays valid because nothing alters the document after
    // parsing.
    pending_.push_back({component, type, &c, templateRoot});
  }
}

void SceneBuilder::Apply(const Pending& p) {
  // Makes FindObject resolve paths within this component's template, both for its fields and for
  // the targets of its events. It is cleared at the end so that the setting does not outlast this
  // component.
  templateRoot_ = p.templateRoot;
  const std::string path = p.component->gameObject().Path();
  for (const auto& m : p.json->GetObject()) {
    const std::string key(Text(m.name));
    if (key == "type") continue;
    const std::string where = path + ": " + p.type->name + "." + key;
    // Fields are looked up before events, so if a type had both under one name the field would be
    // used.
    if (const FieldInfo* field = p.type->FindField(key)) {
      ReadError e;
      // `e.at` is the place inside the field: a bad third item in a float list "speeds" of a type
      // "Mover" is reported at "Mover.speeds[2]".
      if (!field->read(*p.component, m.value, *this, e)) Error(where + e.at, e.message);
    } else if (const EventInfo* event = p.type->FindEvent(key)) {
      Wire(p, *event, m.value, where);
    } else {
      Error(where, "no such field or event");
    }
  }
  templateRoot_ = nullptr;
}

// Connects one event to operations on other components. Each list entry is handled on its own, so
// a bad one is reported and skipped while the others are still checked.
void SceneBuilder::Wire(const Pending& p, const EventInfo& event, const JsonValue& list, const std::string& where) {
  if (!list.IsArray()) return Error(where, "expected a list of connections, got " + detail::Describe(list));
  Registry& registry = Registry::Instance();
  for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
    const JsonValue& c = list[k];
    const std::string at = where + "[" + std::to_string(k) + "]";
    if (!c.IsObject()) {
      Error(at, "expected {\"target\", \"component\", \"call\"}, got " + detail::Describe(c));
      continue;
    }
    // Collects all faults in the entry's shape before giving up on it. Past the `ok` test, the
    // three required members are known to be present and to be strings.
    bool ok = true;
    for (const auto& m : c.GetObject()) {
      const auto key = Text(m.name);
      if (key != "target" && key != "component" && key != "call" && key != "arg") {
        Error(at, "unknown member \"" + std::string(key) + "\"");
        ok = false;
      } else if (key != "arg" && !m.value.IsString()) {
        Error(at + "." + std::string(key), "expected a string, got " + detail::Describe(m.value));
        ok = false;
      }
    }
    for (const char* required : {"target", "component", "call"})
      if (!c.HasMember(required)) {
        Error(at, std::string("a connection needs \"") + required + "\"");
        ok = false;
      }
    if (!ok) continue;

    const std::string targetPath(Text(c["target"])), typeName(Text(c["component"])), call(Text(c["call"]));
    GameObject* targetObject = FindObject(targetPath);
    if (!targetObject) {
      Error(at + ".target", "no object at \"" + targetPath + "\"");
      continue;
    }
    const TypeInfo* type = registry.Find(typeName);
    if (!type) {
      Error(at + ".component", typeName + ": unknown component type");
      continue;
    }
    Component* target = nullptr;
    // Takes the first live component whose registered type is exactly the one named. The target
    // may come later in the file, since all objects were built before any wiring.
    for (const auto& candidate : targetObject->components())
      if (!candidate->IsDestroyed() && registry.TypeOf(*candidate) == type) {
        target = candidate.get();
        break;
      }
    if (!target) {
      Error(at + ".component", "\"" + targetPath + "\" has no " + typeName);
      continue;
    }
    const OperationInfo* op = type->FindOperation(call);
    if (!op) {
      Error(at + ".call", typeName + " has no operation " + call);
      continue;
    }
    // Presence alone counts, so "arg": null is a constant and not the same as leaving it out.
    const bool withConstant = c.HasMember("arg");
    // An empty string means the event and the operation fit together. This is settled before the
    // constant is read, so a mismatch is reported as such and not as a bad argument.
    if (const std::string why = registry.CanConnect(event, *op, withConstant); !why.empty()) {
      Error(at, why);
      continue;
    }
    // The pointer is untyped because only the operation knows the constant's type; its
    // readConstant creates the value, and the connection receives it.
    std::shared_ptr<const void> constant;
    ReadError e;
    if (withConstant && !op->readConstant(c["arg"], *this, constant, e)) {
      Error(at + ".arg" + e.at, e.message);
      continue;
    }
    registry.Connect(*p.component, event, *target, *op, std::move(constant));
  }
}

// A failed load leaves nothing behind: every component is marked too, so none wakes when the
// batch closes, and the objects go at the end of the frame.
void SceneBuilder::DestroyMade() {
  // Starts from the recorded roots and walks down with its own stack instead of recursion. An
  // object's children are collected before the object itself is destroyed.
  std::vector<GameObject*> stack = made_;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components()) engine_.Destroy(c.get());
    for (auto* child : o->children()) stack.push_back(child);
    engine_.Destroy(o);
  }
}

}  // namespace

// `fileName` only labels the error messages. The builder lasts for this one call, so material and
// template names from one load cannot be used by the next.
bool LoadSceneText(Engine& engine, std::string_view fileName, std::string_view json) {
  return SceneBuilder(engine, fileName).Load(json);
}

bool LoadSceneFile(Engine& engine, const SceneEntry& entry) {
  // Exactly the file named: a scene missing from the chosen assets folder is an error, never a
  // copy found somewhere else.
  const auto text = ReadWholeFile(entry.file);
  if (!text) {
    LogError(entry.file + ": cannot read the scene file");
    return false;
  }
  return LoadSceneText(engine, entry.file, *text);
}

// Affects only materials read afterwards, so it has to be called before loading a scene that uses
// textures.
void SetTextureResolver(TextureResolver resolver) { Resolver() = std::move(resolver); }

}  // namespace engine
