#include "puzzle/StrokePath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "puzzle/Triangle.h"

namespace puzzle {

namespace {

float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

// The part [enter, exit] of the segment a + t (b - a), t in [0, 1], inside triangle (p, q, r);
// enter > exit when the segment misses it. Each edge keeps the points on the triangle's side.
std::pair<float, float> Clip(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p, engine::Vec2 q, engine::Vec2 r) {
  const float orientation = Cross(q - p, r - p) < 0 ? -1.f : 1.f;
  float enter = 0, exit = 1;
  const engine::Vec2 corners[3] = {p, q, r};
  for (int k = 0; k < 3; ++k) {
    const engine::Vec2 from = corners[k], edge = corners[(k + 1) % 3] - from;
    const float at = orientation * Cross(edge, a - from), slope = orientation * Cross(edge, b - a);
    if (slope == 0) {
      if (at < 0) return {1, 0};
      continue;
    }
    const float t = -at / slope;
    if (slope > 0)
      enter = std::max(enter, t);
    else
      exit = std::min(exit, t);
  }
  return {enter, exit};
}

}  // namespace

std::vector<engine::GameObject*> CellsAlong(const engine::Camera& cam, engine::Vec2 from, engine::Vec2 to, bool withStart) {
  std::vector<engine::GameObject*> cells;
  auto under = [&cam](engine::Vec2 point) -> engine::GameObject* {
    engine::GameObject* hit = cam.Raycast(point);
    return hit && hit->GetComponent<Triangle>() ? hit : nullptr;
  };
  if (engine::GameObject* start = withStart ? under(from) : nullptr) cells.push_back(start);
  // Cells of one line meet only at their tips, so a finger sliding along a line always passes close
  // to the cells above and below it: a path that cuts less than this share of a triangle's side
  // through it only grazed it.
  constexpr float kGraze = 0.1f;
  const float pixels = (to - from).Length();
  const engine::Vec2 a = cam.ScreenToWorld(from), b = cam.ScreenToWorld(to);
  const float worldLength = (b - a).Length();
  if (worldLength > 0 && cam.isActiveAndEnabled()) {
    // Clipped in world space: the camera's mapping is affine, so the path parameter is the same on
    // the screen, where lengths are measured.
    const float pixelsPerUnit = pixels / worldLength;
    struct Entered {
      float enter, exit;
      engine::GameObject* cell;
    };
    std::vector<Entered> entered;
    for (engine::MeshRenderer* renderer : cam.VisibleRenderers()) {
      engine::GameObject& object = renderer->gameObject();
      if (!renderer->mesh || !renderer->material || !object.GetComponent<Triangle>()) continue;
      const engine::Affine2 toWorld = object.WorldMatrix();
      const auto& mesh = *renderer->mesh;
      float first = 2, last = -1;
      for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        const engine::Vec2 p = toWorld.Apply(mesh.vertices[mesh.indices[k]]);
        const engine::Vec2 q = toWorld.Apply(mesh.vertices[mesh.indices[k + 1]]);
        const engine::Vec2 r = toWorld.Apply(mesh.vertices[mesh.indices[k + 2]]);
        const auto [enter, exit] = Clip(a, b, p, q, r);
        const float side = std::min({(q - p).Length(), (r - q).Length(), (p - r).Length()}) * pixelsPerUnit;
        if ((exit - enter) * pixels > kGraze * side) first = std::min(first, enter), last = std::max(last, exit);
      }
      if (first <= 1) entered.push_back({first, last, &object});
    }
    std::stable_sort(entered.begin(), entered.end(), [](const Entered& x, const Entered& y) { return x.enter < y.enter; });
    for (const Entered& e : entered)
      if (cells.empty() || cells.back() != e.cell) cells.push_back(e.cell);
    // The end as a tap would find it (below), unless the path's last cell runs up to it: an end on
    // a tip that four cells share stays in the cell the path came through.
    if (!entered.empty() && (1 - entered.back().exit) * pixels < 1) return cells;
  }
  if (engine::GameObject* last = under(to); last && std::find(cells.begin(), cells.end(), last) == cells.end())
    cells.push_back(last);
  return cells;
}

}  // namespace puzzle
