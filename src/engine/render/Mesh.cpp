/*
 * Builds the built-in meshes once, handing the same shared read-only object to every caller, and
 * tests a point against a mesh triangle by triangle after moving the vertices into the point's
 * space.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

std::shared_ptr<const Mesh> Mesh::Builtin(std::string_view name) {
  static const auto triangle = [] {
    // Side 1, pointing right (+x): the vertical edge on the left, the apex on the right.
    const float h = std::sqrt(3.f) / 2.f;  // extent of the triangle along x
    auto m = std::make_shared<Mesh>();
    m->name = "triangle";
    m->vertices = {{-h / 2.f, 0.5f}, {-h / 2.f, -0.5f}, {h / 2.f, 0.f}};
    m->indices = {0, 1, 2};
    return std::shared_ptr<const Mesh>(m);
  }();
  static const auto quad = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    m->vertices = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return std::shared_ptr<const Mesh>(m);
  }();
  if (name == "triangle") return triangle;
  if (name == "quad") return quad;
  return nullptr;
}

namespace {
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
}  // namespace

bool MeshRenderer::Contains(const Affine2& objectToScreen, Vec2 p) const {
  if (!mesh) return false;
  for (std::size_t k = 0; k + 2 < mesh->indices.size(); k += 3) {
    const Vec2 a = objectToScreen.Apply(mesh->vertices[mesh->indices[k]]);
    const Vec2 b = objectToScreen.Apply(mesh->vertices[mesh->indices[k + 1]]);
    const Vec2 c = objectToScreen.Apply(mesh->vertices[mesh->indices[k + 2]]);
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0, hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    // Each cross product's sign tells on which side of an edge the point lies, so mixed signs mean
    // outside. Accepting all-positive and all-negative alike makes winding irrelevant, which
    // matters because a y flip reverses it. With a=(0,0), b=(4,0), c=(0,4), p=(1,1) gives 4, 8, 4:
    // inside.
    if (!(hasNeg && hasPos)) return true;
  }
  return false;
}

}  // namespace engine
