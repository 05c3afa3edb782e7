#include "Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace icons {

namespace {

constexpr float kPi = 3.14159265358979f;

struct P {
  float x, y;
};

using Shape = std::function<bool(P)>;

struct Layer {
  Shape inside;
  engine::Color color;  // alpha 0 with `erase` cuts the layers below
  bool erase = false;
};

engine::Color Hex(unsigned rgb) {
  return engine::Color::FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

const engine::Color kWhite = engine::Color::White();

// Icons are designed on a 100 x 100 board (y down) and drawn at `size` pixels.
engine::Image Render(int size, const std::vector<Layer>& layers) {
  constexpr int kGrid = 6;  // 36 samples a pixel
  engine::Image image{size, size, std::vector<uint8_t>(std::size_t(size) * size * 4, 0)};
  const float scale = 100.f / float(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied sums over the samples
      for (int sy = 0; sy < kGrid; ++sy) {
        for (int sx = 0; sx < kGrid; ++sx) {
          const P p{(x + (sx + 0.5f) / kGrid) * scale, (y + (sy + 0.5f) / kGrid) * scale};
          // Each sample takes the colour of the last layer over it, so faces that meet leave no seam.
          engine::Color c = engine::Color::Clear();  // premultiplied
          for (const Layer& layer : layers) {
            if (!layer.inside(p)) continue;
            if (layer.erase) {
              c = engine::Color::Clear();
            } else {
              const float k = layer.color.a;
              c = {layer.color.r * k + c.r * (1 - k), layer.color.g * k + c.g * (1 - k),
                   layer.color.b * k + c.b * (1 - k), k + c.a * (1 - k)};  // "over" in premultiplied form
            }
          }
          r += c.r;
          g += c.g;
          b += c.b;
          a += c.a;
        }
      }
      const float n = kGrid * kGrid;
      engine::Color out = engine::Color::Clear();
      if (a > 0) out = {r / a, g / a, b / a, a / n};
      image.SetPixel(x, y, out);
    }
  }
  return image;
}

// ---- shapes ----

Shape Polygon(std::vector<P> points) {
  return [points = std::move(points)](P p) {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const P a = points[i], b = points[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
}

float SegmentDistance(P p, P a, P b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A stroke of width `w` with round ends through `points`.
Shape Stroke(std::vector<P> points, float w) {
  return [points = std::move(points), w](P p) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      if (SegmentDistance(p, points[i], points[i + 1]) <= w / 2) return true;
    return false;
  };
}

Shape Circle(P c, float radius) {
  return [=](P p) { return std::hypot(p.x - c.x, p.y - c.y) <= radius; };
}

// A ring between radii r0 and r1 over the angles a0..a1 (degrees, 0 to the right, counter-clockwise
// on screen), with round ends.
Shape Arc(P c, float radius, float w, float a0, float a1) {
  return [=](P p) {
    const float dx = p.x - c.x, dy = c.y - p.y;
    const float d = std::hypot(dx, dy);
    float angle = std::atan2(dy, dx) * 180.f / kPi;
    if (angle < a0) angle += 360;
    if (angle >= a0 && angle <= a1 && std::abs(d - radius) <= w / 2) return true;
    for (float e : {a0, a1}) {
      const float t = e * kPi / 180.f;
      if (std::hypot(p.x - (c.x + radius * std::cos(t)), p.y - (c.y - radius * std::sin(t))) <= w / 2) return true;
    }
    return false;
  };
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  return [=](P p) {
    const float qx = std::max({x0 + radius - p.x, p.x - (x1 - radius), 0.f});
    const float qy = std::max({y0 + radius - p.y, p.y - (y1 - radius), 0.f});
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 && std::hypot(qx, qy) <= radius;
  };
}

// Inside both shapes (keeps a stroke's round ends within an outline).
Shape Both(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](P p) { return a(p) && b(p); };
}

// ---- icons ----

// An isometric cube seen from above: a regular hexagon split into the top rhombus and the left and
// right faces, with a faint light edge where the faces meet so the drawing reads as a solid. The
// faces wear the level's shades (tools/scenes/make_level_scene.py), so the mark matches the game.
engine::Image Cube(int size) {
  const float c = 50, r = 47;  // centre and circumradius
  const float h = r * std::sqrt(3.f) / 2;
  const P top{c, c - r}, upRight{c + h, c - r / 2}, downRight{c + h, c + r / 2}, bottom{c, c + r},
      downLeft{c - h, c + r / 2}, upLeft{c - h, c - r / 2}, centre{c, c};
  const Shape hexagon = Polygon({top, upRight, downRight, bottom, downLeft, upLeft});
  engine::Color edge = Hex(0xFFFFFF);
  edge.a = 0.35f;
  return Render(size, {
                          {Polygon({top, upRight, centre, upLeft}), Hex(0xF3EADA)},
                          {Polygon({upLeft, centre, bottom, downLeft}), Hex(0xC08A5B)},
                          {Polygon({centre, upRight, downRight, bottom}), Hex(0x705E9C)},
                          {Both(Stroke({upLeft, centre, upRight}, 1.4f), hexagon), edge},
                          {Both(Stroke({centre, bottom}, 1.4f), hexagon), edge},
                      });
}

engine::Image Tick(int size) {
  return Render(size, {{Stroke({{20, 52}, {41, 73}, {81, 30}}, 14), kWhite}});
}

engine::Image Lock(int size) {
  return Render(size, {
                          {Arc({50, 40}, 19, 10, 0, 180), kWhite},
                          {Stroke({{31, 40}, {31, 50}}, 10), kWhite},
                          {Stroke({{69, 40}, {69, 50}}, 10), kWhite},
                          {RoundRect(18, 46, 82, 94, 9), kWhite},
                          {Circle({50, 64}, 7), {}, true},
                          {Polygon({{46.5f, 66}, {53.5f, 66}, {55, 82}, {45, 82}}), {}, true},
                      });
}

engine::Image Gear(int size) {
  const P c{50, 50};
  Shape teeth = [c](P p) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    for (int k = 0; k < 8; ++k) {
      const float t = k * kPi / 4;
      const float along = dx * std::cos(t) + dy * std::sin(t);
      const float across = -dx * std::sin(t) + dy * std::cos(t);
      if (along > 0 && along <= 46 && std::abs(across) <= 8.5f + (46 - along) * 0.12f) return true;
    }
    return false;
  };
  return Render(size, {
                          {Circle(c, 36), kWhite},
                          {teeth, kWhite},
                          {Circle(c, 15), {}, true},
                      });
}

engine::Image Back(int size) {
  return Render(size, {{Stroke({{20, 50}, {80, 50}}, 12), kWhite}, {Stroke({{44, 24}, {19, 50}, {44, 76}}, 12), kWhite}});
}

// The speaker: a box and a cone, the same in both icons.
std::vector<Layer> Speaker(engine::Color color) {
  return {{RoundRect(10, 37, 30, 63, 3), color}, {Polygon({{26, 37}, {50, 16}, {50, 84}, {26, 63}}), color},
          {Stroke({{50, 16}, {50, 84}}, 6), color}};
}

engine::Image SoundOn(int size) {
  auto layers = Speaker(Hex(0xF4EFE6));
  layers.push_back({Arc({52, 50}, 16, 7, -45, 45), Hex(0xE9B44C)});
  layers.push_back({Arc({52, 50}, 31, 7, -48, 48), Hex(0xE9B44C)});
  return Render(size, layers);
}

engine::Image SoundOff(int size) {
  auto layers = Speaker(Hex(0x9AA6B2));
  layers.push_back({Stroke({{62, 36}, {88, 64}}, 8), Hex(0xD9645A)});
  layers.push_back({Stroke({{62, 64}, {88, 36}}, 8), Hex(0xD9645A)});
  return Render(size, layers);
}

// The console's check boxes: a rounded frame, ticked or empty.
engine::Image CheckBox(int size, bool ticked) {
  std::vector<Layer> layers{{RoundRect(8, 8, 92, 92, 16), kWhite},
                            {RoundRect(18, 18, 82, 82, 8), engine::Color::Clear(), true}};
  if (ticked) layers.push_back({Stroke({{29, 52}, {44, 67}, {72, 35}}, 11), kWhite});
  return Render(size, layers);
}

}  // namespace

std::vector<NamedIcon> DrawIcons() {
  return {
      {"cube", Cube(384)},        {"tick", Tick(128)},          {"lock", Lock(128)},  {"gear", Gear(128)},
      {"sound_on", SoundOn(128)}, {"sound_off", SoundOff(128)}, {"back", Back(128)},
      {"checkbox_true", CheckBox(200, true)}, {"checkbox_false", CheckBox(200, false)},
  };
}

std::vector<NamedIcon> DrawAppIcons() {
  std::vector<NamedIcon> out;
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    out.push_back({n + "x" + n, Cube(size)});
  }
  return out;
}

}  // namespace icons
