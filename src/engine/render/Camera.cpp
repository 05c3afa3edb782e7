/*
 * Converts between world, canvas and screen coordinates for a camera, and finds which object lies
 * under a point. Conversions go through the canvas: the camera's matrix links world to canvas, and
 * the Renderer system's mapping links canvas to screen. Picking reuses the filtered, sorted
 * renderer list and the same matrix, then walks the list from its end.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"

namespace engine {

ScreenMapping Camera::Mapping() const {
  if (auto* r = engine().GetSystem<Renderer>()) return r->screen();
  return {};
}

Vec2 Camera::CanvasSize() const { return Mapping().canvasSize; }

Rect Camera::ViewportOnCanvas(Vec2 canvas) const {
  // The viewport is in fractions with y measured from the bottom, while canvas y grows downward,
  // hence the flip. On an 800x600 canvas, a viewport of x 0, y 0, w 1, h 0.5 gives y = 300 and
  // height 300, the lower half.
  return {viewport.x * canvas.x, (1 - viewport.y - viewport.h) * canvas.y, viewport.w * canvas.x, viewport.h * canvas.y};
}

Affine2 Camera::WorldToCanvasMatrix(Vec2 canvas) const {
  const Rect view = ViewportOnCanvas(canvas);
  // orthographicSize is half the visible height in world units: a 600 high view with size 5 gives
  // 60 canvas units per world unit. A size of zero or less gives scale 0 instead of a division by
  // zero.
  const float ppu = orthographicSize > 0 ? view.h / (2 * orthographicSize) : 0;
  const Vec2 c = view.Center(), p = gameObject().WorldPosition();
  // The offsets put the camera's position at the view's centre. With centre (400, 300), position
  // (2, 1) and ppu 60 they are 280 and 360, so world (2, 1) maps to (120 + 280, -60 + 360).
  return {ppu, 0, c.x - p.x * ppu, 0, -ppu, c.y + p.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return Mapping().ToScreen(WorldToCanvas(world)); }
Vec2 Camera::ScreenToWorld(Vec2 screen) const { return CanvasToWorld(Mapping().ToCanvas(screen)); }

namespace {
// Stable and in place (std::stable_sort takes a buffer from the heap); the lists come nearly sorted.
template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
  for (std::size_t k = 1; k < v.size(); ++k) {
    T x = v[k];
    std::size_t j = k;
    // Only strictly greater elements shift, so equal keys keep their order.
    for (; j > 0 && less(x, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = x;
  }
}
}  // namespace

std::vector<MeshRenderer*> Camera::VisibleRenderers() const {
  std::vector<MeshRenderer*> out;
  VisibleRenderers(out);
  return out;
}

void Camera::VisibleRenderers(std::vector<MeshRenderer*>& out) const {
  engine().FindObjectsOfType(out);
  std::erase_if(out, [this](const MeshRenderer* r) { return !r->enabled() || !DrawsLayer(r->gameObject().layer); });
  InsertionSort(out, [](const MeshRenderer* a, const MeshRenderer* b) { return a->sortingOrder < b->sortingOrder; });
}

namespace {
// Last drawn is on top, so the search runs backwards through the drawing order.
GameObject* Hit(const Camera& cam, const Affine2& canvasToSpace, Vec2 point, Vec2 canvasPoint, Vec2 canvasSize) {
  if (!cam.isActiveAndEnabled() || !cam.ViewportOnCanvas(canvasSize).Contains(canvasPoint)) return nullptr;
  // The right factor applies first: world to canvas, then canvas to the space `point` is given in.
  const Affine2 worldToSpace = canvasToSpace * cam.WorldToCanvasMatrix(canvasSize);
  // Keeps its capacity between calls on a thread, sparing repeated picks an allocation.
  thread_local std::vector<MeshRenderer*> renderers;
  cam.VisibleRenderers(renderers);
  for (auto it = renderers.rbegin(); it != renderers.rend(); ++it)
    if ((*it)->mesh && (*it)->material && (*it)->Contains(worldToSpace * (*it)->gameObject().WorldMatrix(), point))
      return &(*it)->gameObject();
  return nullptr;
}
}  // namespace

GameObject* Camera::Raycast(Vec2 screenPoint) const {
  const ScreenMapping m = Mapping();
  // Meshes are tested in screen space, the viewport in canvas space.
  return Hit(*this, m.CanvasToScreen(), screenPoint, m.ToCanvas(screenPoint), m.canvasSize);
}

GameObject* Camera::RaycastCanvas(Vec2 canvasPoint) const {
  return Hit(*this, Affine2{}, canvasPoint, canvasPoint, CanvasSize());
}

std::vector<Camera*> Camera::All(const Engine& engine) {
  std::vector<Camera*> out;
  All(engine, out);
  return out;
}

void Camera::All(const Engine& engine, std::vector<Camera*>& out) {
  engine.FindObjectsOfType(out);
  std::erase_if(out, [](const Camera* c) { return !c->enabled(); });
  InsertionSort(out, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace engine
