/*
 * Supplies plain value types for vectors and colours, with inline arithmetic on float components
 * and a few scalar and angle helpers. Angles are passed in degrees and turned into radians only
 * around the trigonometric calls. Equality compares components exactly, with no tolerance.
 */
#pragma once
// Small vector and colour types used by the engine and the game.
#include <cmath>
#include <cstdint>

namespace sb {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // The z part of the 3D cross product: positive when o lies counter-clockwise from this vector,
  // so (1, 0) with (0, 1) gives 1.
  float cross(Vec2 o) const { return x * o.y - y * o.x; }
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector, or zero for a (near) zero vector.
  Vec2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 converts silently wherever a Vec3 is expected, and its z becomes 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vec3 normalized() const {
    float m = magnitude();
    // Lengths up to 1e-5 give zero, which avoids dividing by a vanishing length.
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
};

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t is not clamped: lerpf(0, 10, 1.5f) gives 15.
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
// Positive degrees turn counter-clockwise with y up: (1, 0) by 90 becomes about (0, 1).
inline Vec2 rotateDeg(Vec2 v, float deg) {
  float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Signed angle in degrees from a to b, in (-180, 180].
inline float signedAngleDeg(Vec2 a, Vec2 b) { return std::atan2(a.cross(b), a.dot(b)) * kRad2Deg; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  uint32_t rgba8() const;  // 0xRRGGBBAA
  static Color fromRgba8(uint32_t rgba);
};

inline uint32_t Color::rgba8() const {
  // Clamping first keeps each channel within its byte; adding 0.5 makes the cast round to nearest,
  // so 0.5 becomes 127.5 + 0.5 = 128.
  auto c = [](float v) { return static_cast<uint32_t>(clampf(v, 0, 1) * 255.0f + 0.5f); };
  return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}
// Red sits in the top byte. Dividing by 255 means a packed colour comes back unchanged from
// rgba8(): 128 / 255 is about 0.502, which packs to 128 again.
inline Color Color::fromRgba8(uint32_t v) {
  return {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f,
          (v & 255) / 255.0f};
}

}  // namespace sb
