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

// Points of the shown part in the unit square (y up), as a fan around points[0].
std::vector<Vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float f) {
  switch (method) {
    case FillMethod::Horizontal: {
      const float u0 = origin == 1 ? 1 - f : 0, u1 = origin == 1 ? 1 : f;
      return {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    }
    case FillMethod::Vertical: {
      const float t0 = origin == 1 ? 1 - f : 0, t1 = origin == 1 ? 1 : f;
      return {{0, t0}, {1, t0}, {1, t1}, {0, t1}};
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
  std::vector<Vec2> pts{{0.5f, 0.5f}, boundary(0)};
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
  const auto unit = FillPolygon(fillMethod, fillOrigin, fillClockwise, f);
  std::vector<Vec2> points, uvs;
  std::vector<uint16_t> indices;
  for (Vec2 p : unit) {
    points.push_back({r.x + p.x * r.w, r.y + p.y * r.h});
    uvs.push_back({p.x, 1 - p.y});  // textures are stored top row first
  }
  for (std::size_t k = 1; k + 1 < points.size(); ++k) indices.insert(indices.end(), {0, uint16_t(k), uint16_t(k + 1)});
  context.DrawTriangles(points, indices, DrawColor(alpha), tex, tex ? std::span<const Vec2>(uvs) : std::span<const Vec2>());
}

}  // namespace engine::ui
