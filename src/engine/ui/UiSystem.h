// The UI's place in the frame: layout after LateUpdate and the pointer raycaster.
//
//   InstallUi(engine)    adds the UiSystem once (later calls return the same one); call it after
//                        the PointerDispatcher is added, or the raycaster joins it on the next frame
//   UiSystem             EngineSystem: AfterUpdate runs LayoutAll (skipped when nothing changed: its
//                        layoutCache(), Layout.h); registers its UiRaycaster with the
//                        PointerDispatcher at PointerDispatcher::kUiPriority
//   UiRaycaster          IPointerRaycaster: the last drawn graphic under the point that is a raycast
//                        target, inside every clipping ScrollRect above it, not under a CanvasGroup
//                        with blocksRaycasts off (nor one whose alpha makes the subtree invisible);
//                        canvases are asked from the top (highest sortOrder) down. Layout is
//                        resolved first, so a press on the frame a scene appears hits where it draws.
//     RaycastCanvas(p)   the same for a canvas point (y down); nullptr when nothing is hit
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class UiRaycaster final : public IPointerRaycaster {
 public:
  explicit UiRaycaster(Engine& engine) : engine_(&engine) {}
  GameObject* RaycastPointer(Vec2 screen, Vec2 canvas) override;
  GameObject* RaycastCanvas(Vec2 canvas);

 private:
  Engine* engine_;
};

class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  void AfterUpdate(Engine& engine) override;
  UiRaycaster& raycaster() { return raycaster_; }
  LayoutCache& layoutCache() { return layoutCache_; }

 private:
  void JoinDispatcher(Engine& engine);
  UiRaycaster raycaster_;
  LayoutCache layoutCache_;
  PointerDispatcher* dispatcher_ = nullptr;
};

UiSystem& InstallUi(Engine& engine);

}  // namespace engine::ui
