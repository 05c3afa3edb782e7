/*
 * Runs layout after each update and finds the graphic under a pointer. UiSystem owns the raycaster
 * and lends its address to the dispatcher, which then asks it for hits.
 */
#include "engine/ui/UiSystem.h"

#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

GameObject* UiRaycaster::RaycastPointer(Vec2, Vec2 canvas) { return RaycastCanvas(canvas); }

GameObject* UiRaycaster::RaycastCanvas(Vec2 canvas) {
  auto canvases = Canvas::All(*engine_);
  // Canvases and their draw lists are both walked backwards, so what is drawn last is hit first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    ResolveLayout((*it)->gameObject());
    const auto drawn = DrawList(**it);
    for (auto d = drawn.rbegin(); d != drawn.rend(); ++d) {
      if (!d->graphic->raycastTarget || (d->clip && !d->clip->Contains(canvas))) continue;
      GameObject& o = d->graphic->gameObject();
      if (!GroupsBlockRaycasts(o)) continue;
      // The point is taken back into the graphic's own space, so the hit test follows its
      // transform.
      if (d->graphic->HitLocal(d->toCanvas.Inverse().Apply(canvas))) return &o;
    }
  }
  return nullptr;
}

UiSystem::UiSystem(Engine& engine) : raycaster_(engine) { JoinDispatcher(engine); }

// Never removed: both live until the engine destroys its systems, after its last frame.
void UiSystem::JoinDispatcher(Engine& engine) {
  // Called every frame until a dispatcher is found; this return then prevents a second
  // registration.
  if (dispatcher_) return;
  dispatcher_ = PointerDispatcher::Of(engine);
  if (dispatcher_) dispatcher_->AddRaycaster(&raycaster_, PointerDispatcher::kUiPriority);
}

void UiSystem::AfterUpdate(Engine& engine) {
  JoinDispatcher(engine);
  LayoutAll(engine);
}

UiSystem& InstallUi(Engine& engine) {
  if (auto* existing = engine.GetSystem<UiSystem>()) return *existing;
  return *engine.AddSystem(std::make_unique<UiSystem>(engine));
}

}  // namespace engine::ui
