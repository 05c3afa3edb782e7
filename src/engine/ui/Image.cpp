#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/core/Resources.h"

namespace engine::ui {

namespace {

// Decoded sprites are shared while anything draws them; keyed by resource root and name so two
// engines with different roots (tests) never see each other's pictures.
TextureRef LoadSprite(Engine& engine, const std::string& name) {
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  static std::unordered_set<std::string> reported;
  const std::string key = engine.resources().Root().string() + "|" + name;
  if (auto hit = cache[key].lock()) return hit;
  ResourceError error;
  std::string why;
  TextureRef tex;
  if (auto bytes = engine.resources().LoadBytes(name, &error))
    tex = Texture::FromPng(*bytes, &why);
  else
    why = error.message.empty() ? "not found" : error.message;
  if (!tex) {
    if (reported.insert(key).second) LogError("Image: sprite \"" + name + "\": " + why);
    return nullptr;
  }
  cache[key] = tex;
  return tex;
}

constexpr float kPi = 3.14159265358979f;

// At most the centre, the start, four corners and the end.
struct Polygon {
  Vec2 points[8];
  int count = 0;
  void push_back(Vec2 p) { points[count++] = p; }
};

// Points of the shown part in the unit square (y up), as a fan around points[0].
Polygon FillPolygon(FillMethod method, int origin, bool clockwise, float f) {
  Polygon pts;
  switch (method) {
    case FillMethod::Horizontal: {
      const float u0 = origin == 1 ? 1 - f : 0, u1 = origin == 1 ? 1 : f;
      for (Vec2 p : {Vec2{u0, 0}, Vec2{u1, 0}, Vec2{u1, 1}, Vec2{u0, 1}}) pts.push_back(p);
      return pts;
    }
    case FillMethod::Vertical: {
      const float t0 = origin == 1 ? 1 - f : 0, t1 = origin == 1 ? 1 : f;
      for (Vec2 p : {Vec2{0, t0}, Vec2{1, t0}, Vec2{1, t1}, Vec2{0, t1}}) pts.push_back(p);
      return pts;
    }
    case FillMethod::Radial360: break;
  }
  // Angles in degrees, clockwise from straight up; the sweep stops at every corner it passes so
  // the fan follows the square's edges.
  const float start = 90.f * float(((origin % 4) + 4) % 4), sweep = 360.f * f, s = clockwise ? 1.f : -1.f;
  auto boundary = [&](float a) {
    const float theta = (start + s * a) * kPi / 180.f;
    const Vec2 d{std::sin(theta), std::cos(theta)};
    const float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{0.5f + d.x * k, 0.5f + d.y * k};
  };
  pts.push_back({0.5f, 0.5f});
  pts.push_back(boundary(0));
  for (float a = std::fmod(std::fmod(s * (45.f - start), 90.f) + 90.f, 90.f); a < sweep; a += 90.f)
    if (a > 0) pts.push_back(boundary(a));
  pts.push_back(boundary(sweep));
  return pts;
}

}  // namespace

void Image::SetTexture(TextureRef texture) {
  texture_ = std::move(texture);
  sprite.clear();
  loadedSprite_.clear();
  fromCode_ = true;
}

const TextureRef& Image::texture() {
  if (fromCode_ && sprite.empty()) return texture_;
  if (sprite != loadedSprite_) {
    fromCode_ = false;
    loadedSprite_ = sprite;
    texture_ = sprite.empty() ? nullptr : LoadSprite(engine(), sprite);
  }
  return texture_;
}

void Image::Draw(DrawContext& context, float alpha) {
  const float f = Clamp01(fillAmount);
  if (f <= 0) return;
  Rect r = LocalRect();
  if (r.w <= 0 || r.h <= 0) return;
  const Texture* tex = texture().get();
  if (tex && preserveAspect && tex->width() > 0 && tex->height() > 0) {
    const float scale = std::min(r.w / float(tex->width()), r.h / float(tex->height()));
    const float w = tex->width() * scale, h = tex->height() * scale;
    r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
  }
  const Polygon unit = FillPolygon(fillMethod, fillOrigin, fillClockwise, f);
  Vec2 points[8], uvs[8];
  uint16_t indices[18];
  int n = 0;
  for (int k = 0; k < unit.count; ++k) {
    const Vec2 p = unit.points[k];
    points[k] = {r.x + p.x * r.w, r.y + p.y * r.h};
    uvs[k] = {p.x, 1 - p.y};  // textures are stored top row first
  }
  for (int k = 1; k + 1 < unit.count; ++k)
    indices[n++] = 0, indices[n++] = uint16_t(k), indices[n++] = uint16_t(k + 1);
  const std::size_t count = std::size_t(unit.count);
  context.DrawTriangles({points, count}, {indices, std::size_t(n)}, DrawColor(alpha), tex,
                        tex ? std::span<const Vec2>(uvs, count) : std::span<const Vec2>());
}

}  // namespace engine::ui
