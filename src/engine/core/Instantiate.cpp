/*
 * Copies a template tree in two passes inside one engine batch. The first creates the objects and
 * components and records each old-to-new pair in the remap; the second copies fields and event
 * wiring through that remap. A field may refer to something later in the tree, so its copy has to
 * exist before the reference can be translated.
 */
#include "engine/core/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {

struct Copier {
  Engine& engine;
  Registry& registry;
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> copies;  // in tree order

  // Pass one: every object and component, so the maps are complete before any field is copied.
  GameObject* CopyTree(const GameObject& from, GameObject* parent) {
    GameObject* to = engine.CreateObject(from.name(), parent);
    to->SetActive(from.activeSelf());
    to->layer = from.layer;
    to->transform = from.transform;
    if (const RectTransform* rect = from.rect()) to->AddRect() = *rect;
    remap.objects[&from] = to;

    for (const auto& c : from.components()) {
      if (c->IsDestroyed()) continue;
      const TypeInfo* type = registry.TypeOf(*c);
      if (!type) {
        LogError("Instantiate: " + from.Path() + ": " + detail::DemangledName(typeid(*c)) +
                 " is not registered and is left out of the copy");
        continue;
      }
      Component* copy = to->AddComponent(type->create());
      copy->SetEnabled(c->enabled());
      remap.components[c.get()] = copy;
      copies.emplace_back(c.get(), copy);
    }
    for (const GameObject* child : from.children())
      if (!child->IsDestroyed()) CopyTree(*child, to);
    return to;
  }

  // Pass two: fields and wiring, remapped.
  void CopyState() {
    for (const auto& [from, to] : copies) {
      registry.CopyFields(*from, *to, remap);
      // Runs with this component's own fields in place, while components later in tree order still
      // have theirs to come.
      to->CopiedFrom(*from);
      for (const Wiring& w : registry.WiringOf(*from)) {
        Component* target = w.target.get();
        // Wiring whose target is gone or destroyed is dropped, since a destroyed component gets no
        // copy to connect to.
        if (!target || target->IsDestroyed()) continue;
        registry.Connect(*to, *w.event, *remap.Map(target), *w.operation, w.constant);
      }
    }
  }
};

}  // namespace

GameObject* Instantiate(const GameObject& templ, GameObject* parent) {
  Engine& engine = templ.engine();
  engine.BeginBatch();
  Copier copier{engine, Registry::Instance(), {}, {}};
  GameObject* root = copier.CopyTree(templ, parent);
  copier.CopyState();
  engine.EndBatch();
  return root;
}

}  // namespace engine
