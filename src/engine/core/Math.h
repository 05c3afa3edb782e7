// Small value types shared by the whole engine: vectors, colours, rectangles, affine transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A plain value type: the binary operators return new vectors, and += and -= change the left side
// in place. Equality compares components exactly, so results that differ by rounding are unequal.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // With z left out, a 2D position lands on the z = 0 plane.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour with float channels in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Multiplies channel by channel, alpha included, so White() leaves a colour unchanged and
  // factors within [0, 1] give a product within it.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  uint8_t R8() const { return To8(r); }
  uint8_t G8() const { return To8(g); }
  uint8_t B8() const { return To8(b); }
  uint8_t A8() const { return To8(a); }
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }

 private:
  // Clamping comes before the cast so that an overbright 1.2 gives 255 instead of wrapping.
  // Rounding to nearest turns 0.5 (127.5) into 128 and brings every FromBytes channel back to its
  // own byte.
  static uint8_t To8(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.f)); }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // The low edges are inside and the high edges outside, so a point on the border of two adjoining
  // rectangles belongs to one of them. A rectangle of zero width or height contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform (row-major 2x3): p' = (a*x + b*y + tx, c*x + d*y + ty).
// The world is drawn orthographically, so only the z rotation of objects matters for drawing.
struct Affine2 {
  float a = 1, b = 0, tx = 0;
  float c = 0, d = 1, ty = 0;

  static Affine2 Translation(Vec2 t) { return {1, 0, t.x, 0, 1, t.y}; }
  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, 0, s.y, 0}; }
  static Affine2 RotationDegrees(float deg) {
    // Positive angles turn the x axis towards the y axis: 90 degrees takes (1, 0) to about (0, 1).
    const float r = deg * 3.14159265358979f / 180.f, cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, 0, sn, cs, 0};
  }
  // T * R * S, the order a transform applies its parts to a local point.
  static Affine2 TRS(Vec2 t, float rotDeg, Vec2 s) { return Translation(t) * RotationDegrees(rotDeg) * Scale(s); }

  // The product applies `o` first, then this. Translation({5, 0}) * Scale({2, 2}) takes (1, 0) to
  // (7, 0); the reverse order gives (12, 0).
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, a * o.tx + b * o.ty + tx,
            c * o.a + d * o.c, c * o.b + d * o.d, c * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // Leaves out tx and ty, for directions and extents that must not move with the origin.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Affine2 Inverse() const {
    const float det = a * d - b * c;
    // A transform flattened by a zero scale has no inverse; the caller gets the identity, with no
    // sign of failure.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the old one sent through the inverted linear part and negated. A scale of 2
    // with tx 6 inverts to 0.5 with tx -3, so 1 maps to 8 and back to 1.
    return {ia, ib, -(ia * tx + ib * ty), ic, id, -(ic * tx + id * ty)};
  }
};

// t is not limited to [0, 1]: Lerp(0, 10, 1.5) gives 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
// Expects lo <= hi.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

}  // namespace engine
