/*
 * Finds a lesson's target on the canvas and fits the shades, frame and hand around it in every
 * LateUpdate. HoleOnCanvas gathers points into a Bounds, from a UI object's corners or from the
 * mesh vertices of grid cells, and adds the padding. Place and PlacePivot then turn canvas
 * positions back into the space of each object's parent. With no hole to be found, the objects
 * stay where they last were.
 */
#include "puzzle/TutorialSpot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "puzzle/TutorialMain.h"

namespace puzzle {

namespace {

struct Bounds {
  // Starts inside out, so empty() holds until the first Add, which sets all four edges. A single
  // point already counts as not empty.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(engine::Vec2 p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y); }
  bool empty() const { return x1 < x0; }
  engine::Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

// All four corners are transformed, since under a rotation any of them can be the outermost. The
// object must have a rect; the caller checks that.
void AddUiBox(const engine::GameObject& o, Bounds& b) {
  const engine::Affine2 m = engine::ui::LocalToCanvas(o);
  const engine::Rect r = o.rect()->rect;
  for (const engine::Vec2 p : {engine::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) b.Add(m.Apply(p));
}

// The first camera that draws the object's layer wins; with none, AddCell leaves the cell out.
const engine::Camera* CameraFor(const engine::Engine& engine, const engine::GameObject& o) {
  for (const engine::Camera* camera : engine::Camera::All(engine))
    if (camera->DrawsLayer(o.layer)) return camera;
  return nullptr;
}

// A cell's triangle as the camera that draws it puts it on the canvas.
void AddCell(const engine::Engine& engine, const engine::GameObject& cell, Bounds& b) {
  const auto* renderer = cell.GetComponent<engine::MeshRenderer>();
  const engine::Camera* camera = CameraFor(engine, cell);
  if (!renderer || !renderer->mesh || !camera) return;
  // Applied right to left: mesh to world, then world to canvas, so the box follows the camera and
  // the cell.
  const engine::Affine2 m = camera->WorldToCanvasMatrix() * cell.WorldMatrix();
  for (const engine::Vec2 v : renderer->mesh->vertices) b.Add(m.Apply(v));
}

// Lays `o`'s rectangle over a canvas rectangle, through its parent's space.
void Place(engine::GameObject* o, const engine::Rect& canvas) {
  if (!o || !o->rect() || !o->parent()) return;
  engine::RectTransform& rt = *o->rect();
  const engine::GameObject& parent = *o->parent();
  const engine::Vec2 a = engine::ui::CanvasToLocal(parent, {canvas.x, canvas.y});
  const engine::Vec2 b = engine::ui::CanvasToLocal(parent, {canvas.x + canvas.w, canvas.y + canvas.h});
  const engine::Rect pr = parent.rect() ? parent.rect()->rect : engine::Rect{};
  // With both anchors at the parent's origin corner, sizeDelta is the size itself and
  // anchoredPosition is measured from that corner. For a parent rect starting at x = -400, edges
  // at -400 and -300 give width 100 and position -350 + 400 = 50.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {std::max(0.f, std::abs(b.x - a.x)), std::max(0.f, std::abs(b.y - a.y))};
  rt.anchoredPosition = {(a.x + b.x) / 2 - pr.x, (a.y + b.y) / 2 - pr.y};
}

// Moves `o`'s pivot to a canvas point.
void PlacePivot(engine::GameObject* o, engine::Vec2 canvas) {
  if (!o || !o->rect() || !o->parent()) return;
  engine::RectTransform& rt = *o->rect();
  const engine::GameObject& parent = *o->parent();
  const engine::Vec2 p = engine::ui::CanvasToLocal(parent, canvas);
  const engine::Rect pr = parent.rect() ? parent.rect()->rect : engine::Rect{};
  // Read before the anchors are joined: on a stretched axis sizeDelta is only the difference from
  // the anchored span. A hand stretched over 200 units with sizeDelta 0 keeps its 200 this way
  // instead of shrinking to 0.
  const engine::Vec2 size = {rt.anchorMin.x == rt.anchorMax.x ? rt.sizeDelta.x : rt.rect.w,
                             rt.anchorMin.y == rt.anchorMax.y ? rt.sizeDelta.y : rt.rect.h};
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.sizeDelta = size;
  rt.anchoredPosition = {p.x - pr.x, p.y - pr.y};
}

}  // namespace

std::optional<engine::Rect> TutorialSpot::HoleOnCanvas() const {
  Bounds b;
  if (target) {
    // A target that is set takes precedence even without a rect: the result is then nullopt, not
    // the cells.
    if (target->rect()) AddUiBox(*target, b);
  } else if (tutorialMain && tutorialMain->matrix) {
    const std::vector<TriangleCoordinate>* lists[] = {&tutorialMain->topTriangles, &tutorialMain->leftTriangles,
                                                      &tutorialMain->rightTriangles};
    const CellMatrix& cells = *tutorialMain->matrix;
    for (int k = 0; k < 3; ++k) {
      if (step != k && step != 3) continue;
      for (const TriangleCoordinate& c : *lists[k]) {
        // Coordinates outside the grid are skipped. The row is checked before cells[i] is read for
        // its length, so the order of the tests matters.
        if (c.i < 0 || std::size_t(c.i) >= cells.size() || c.j < 0 || std::size_t(c.j) >= cells[std::size_t(c.i)].size()) continue;
        if (const engine::GameObject* cell = cells[std::size_t(c.i)][std::size_t(c.j)].get()) AddCell(engine(), *cell, b);
      }
    }
  }
  // Must come before rect(), which would give a huge negative size for untouched bounds.
  if (b.empty()) return std::nullopt;
  engine::Rect hole = b.rect();
  return engine::Rect{hole.x - padding.x, hole.y - padding.y, hole.w + 2 * padding.x, hole.h + 2 * padding.y};
}

void TutorialSpot::LateUpdate() {
  const auto found = HoleOnCanvas();
  if (!found) return;
  const engine::Rect h = *found;
  const engine::ui::Canvas* canvas = engine::ui::CanvasOf(gameObject());
  const engine::Vec2 size = canvas ? canvas->size() : engine::kReferenceCanvas;
  const float x1 = h.x + h.w, y1 = h.y + h.h;
  // Above and below span the full width, the side shades only the hole's height, so they meet
  // without overlapping. On a 1000 by 800 canvas, a hole at 300, 200 of 100 by 50 leaves above 0
  // to 200, below 250 to 800, left 0 to 300 and right 400 to 1000.
  Place(above, {0, 0, size.x, std::max(0.f, h.y)});
  Place(below, {0, y1, size.x, std::max(0.f, size.y - y1)});
  Place(leftOf, {0, h.y, std::max(0.f, h.x), h.h});
  Place(rightOf, {x1, h.y, std::max(0.f, size.x - x1), h.h});
  // The frame stays on the canvas: a strip laid over a target at the canvas's edge is cut to it.
  const float fx0 = std::max(0.f, h.x - frameWidth), fy0 = std::max(0.f, h.y - frameWidth);
  const float fx1 = std::min(size.x, x1 + frameWidth), fy1 = std::min(size.y, y1 + frameWidth);
  // A target wholly off the canvas would give a negative size here, so the frame shrinks to
  // nothing.
  Place(frame, {fx0, fy0, std::max(0.f, fx1 - fx0), std::max(0.f, fy1 - fy0)});
  PlacePivot(hand, {h.x + h.w * handPoint.x, h.y + h.h * handPoint.y});
}

}  // namespace puzzle
