#pragma once
// World-space trigger shapes and their overlap tests (circle, oriented box, capsule).
// Shapes overlap when they share interior points: touching edges do not count.
#include <cstdint>

#include "platform/math.h"

namespace sb::phys {

enum class ShapeKind : uint8_t { Circle, Box, Capsule };

struct Aabb {
  Vec2 min, max;
  bool overlaps(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// One shape in world space. Circle: center, radius. Box: center, unit axes ax/ay, half extents.
// Capsule: segment p0-p1 and radius (center is the segment's middle).
struct WorldShape {
  ShapeKind kind = ShapeKind::Circle;
  Vec2 center;
  float radius = 0;
  Vec2 ax{1, 0}, ay{0, 1};
  Vec2 half;
  Vec2 p0, p1;
  uint32_t owner = 0;  // the object it belongs to (shapes of one object never pair)

  static WorldShape circle(Vec2 c, float r);
  static WorldShape box(Vec2 c, Vec2 half, float cosA, float sinA);
  static WorldShape capsule(Vec2 a, Vec2 b, float r);
  Aabb bounds() const;
};

bool overlap(const WorldShape& a, const WorldShape& b);

// Helpers, exposed for the tests.
float sqrDistPointSegment(Vec2 p, Vec2 a, Vec2 b);
float sqrDistSegmentSegment(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1);

}  // namespace sb::phys
