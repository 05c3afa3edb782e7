// The root of a UI tree and the spaces it defines.
//
// Coordinates (the one place that fixes them):
//   UI space      RectTransform values and the matrices below are y up, like the world, in canvas
//                 pixels. A root Canvas covers the whole canvas with its lower-left corner at the
//                 UI origin, so the canvas' upper-left corner is (0, H).
//   canvas pixels what DrawContext and pointer hit tests use: y down, origin top-left (Screen.h).
//                 canvas = (x, H - y) of a UI-space point.
//
//   Canvas           component + IDrawable: draws its subtree after the world (Renderer screen
//                    drawable); `sortOrder` orders canvases, lower first. Its rectangle is the
//                    whole canvas; its transform is owned by the layout. `landscape`: the tree has a
//                    landscape layout (LandscapeRect.h); while an enabled root canvas without it is
//                    live, a wide screen keeps the portrait canvas, pillarboxed (Renderer::HoldPortrait)
//     size()                     the canvas size in force (engine::CanvasSize: the Renderer's, portrait
//                                or landscape, else the reference 1080 x 1920)
//     All(engine)                the live canvases in drawing order
//   CanvasGroup      subtree alpha multiplier (SetAlpha); `interactable` and `blocksRaycasts` gate the
//                    controls below; a subtree at alpha 0 is neither drawn nor hit
//
//   CanvasOf(object)             the root Canvas above (or on) an object, or nullptr
//   LocalToCanvas(object)        the object's local UI space → canvas pixels (y down)
//   CanvasToLocal(object, p)     a canvas pixel into the object's local UI space
//   GroupAlpha(object)           product of the CanvasGroup alphas from the object up
//   GroupsInteractable(object)   no CanvasGroup above forbids interaction
//   GroupsBlockRaycasts(object)  no CanvasGroup above lets rays pass through
//   IsShown(object)              active in the hierarchy and drawn with a non-zero group alpha
//   DrawList(canvas)             the graphics the canvas draws, in order, with what drawing needs
//                                (the raycaster walks the same list backwards)
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Render.h"

namespace engine::ui {

class Graphic;
struct DrawnGraphic;

class Canvas : public Component, public IDrawable {
 public:
  int sortOrder = 0;
  bool landscape = false;

  Vec2 size() const;
  static std::vector<Canvas*> All(const Engine& engine);

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Draw(DrawContext& context) override;

 private:
  void Attach();
  void Detach();
  Renderer* renderer_ = nullptr;
  int registeredOrder_ = 0;
  std::vector<DrawnGraphic> drawList_;  // kept from frame to frame so drawing allocates nothing
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  void SetAlpha(float value) { alpha = value; }
};

Canvas* CanvasOf(const GameObject& object);
Affine2 LocalToCanvas(const GameObject& object);
Vec2 CanvasToLocal(const GameObject& object, Vec2 canvasPoint);
float GroupAlpha(const GameObject& object);
bool GroupsInteractable(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);
bool IsShown(const GameObject& object);

struct DrawnGraphic {
  Graphic* graphic;
  Affine2 toCanvas;           // local UI space → canvas pixels
  float alpha;                // CanvasGroup alphas multiplied
  std::optional<Rect> clip;   // canvas pixels; set below a clipping ScrollRect
};
std::vector<DrawnGraphic> DrawList(const Canvas& canvas);
void DrawList(const Canvas& canvas, std::vector<DrawnGraphic>& out);  // the same into `out`

}  // namespace engine::ui
