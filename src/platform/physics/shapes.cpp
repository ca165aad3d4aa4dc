/*
 * Builds circles, boxes and capsules in world space, bounds them and decides whether two of them
 * overlap. overlap() picks a test from the two kinds and swaps the arguments where needed, so a
 * mixed pair has one test with a fixed argument order. Tests with a round shape mostly compare
 * squared distances with a squared radius, which avoids square roots. Tests of a box against a
 * round shape first move the points into the box's frame.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <utility>

namespace sb::phys {

// None of the three builders sets owner; it stays 0 until the caller fills it in.
WorldShape WorldShape::circle(Vec2 c, float r) {
  WorldShape s;
  s.kind = ShapeKind::Circle;
  s.center = c;
  s.radius = r;
  return s;
}

WorldShape WorldShape::box(Vec2 c, Vec2 half, float cosA, float sinA) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = c;
  s.half = half;
  s.ax = {cosA, sinA};
  s.ay = {-sinA, cosA};
  return s;
}

WorldShape WorldShape::capsule(Vec2 a, Vec2 b, float r) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.center = (a + b) * 0.5f;
  s.radius = r;
  return s;
}

Aabb WorldShape::bounds() const {
  switch (kind) {
    case ShapeKind::Circle:
      return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    case ShapeKind::Box: {
      // Each axis adds its own reach along x: half extents 2 and 1 turned by 45 degrees give 0.707
      // * 3, about 2.12.
      float ex = std::abs(ax.x) * half.x + std::abs(ay.x) * half.y;
      float ey = std::abs(ax.y) * half.x + std::abs(ay.y) * half.y;
      return {{center.x - ex, center.y - ey}, {center.x + ex, center.y + ey}};
    }
    case ShapeKind::Capsule:
      return {{std::min(p0.x, p1.x) - radius, std::min(p0.y, p1.y) - radius},
              {std::max(p0.x, p1.x) + radius, std::max(p0.y, p1.y) + radius}};
  }
  return {};
}

float sqrDistPointSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Clamping keeps the nearest point on the segment: for p (6, 3) and a segment from (0, 0) to (4,
  // 0), t is 1.5, becomes 1, and the result is 4 + 9 = 13. A segment of zero length counts as the
  // point a.
  float t = len2 > 0 ? clampf((p - a).dot(ab) / len2, 0, 1) : 0;
  return (a + ab * t - p).sqrMagnitude();
}

float sqrDistSegmentSegment(Vec2 p0, Vec2 p1, Vec2 q0, Vec2 q1) {
  Vec2 r = p1 - p0, s = q1 - q0;
  float d1 = s.cross(p0 - q0), d2 = s.cross(p1 - q0);
  float d3 = r.cross(q0 - p0), d4 = r.cross(q1 - p0);
  // Only a proper crossing returns here. Segments that touch or overlap along one line have a zero
  // cross product and get their 0 from the endpoint distances below.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
  return std::min({sqrDistPointSegment(p0, q0, q1), sqrDistPointSegment(p1, q0, q1),
                   sqrDistPointSegment(q0, p0, p1), sqrDistPointSegment(q1, p0, p1)});
}

namespace {

// A point in the box's own frame (origin at its center, along its axes).
Vec2 toBox(const WorldShape& b, Vec2 p) {
  // The axes must be perpendicular unit vectors, or these dot products would not be distances.
  Vec2 d = p - b.center;
  return {d.dot(b.ax), d.dot(b.ay)};
}

bool circleCircle(const WorldShape& a, const WorldShape& b) {
  float r = a.radius + b.radius;
  return (a.center - b.center).sqrMagnitude() < r * r;
}

bool circleBox(const WorldShape& c, const WorldShape& b) {
  Vec2 l = toBox(b, c.center);
  // A center inside has distance 0 to the box, which the strict test below would reject for radius
  // 0.
  if (std::abs(l.x) < b.half.x && std::abs(l.y) < b.half.y) return true;
  Vec2 q{clampf(l.x, -b.half.x, b.half.x), clampf(l.y, -b.half.y, b.half.y)};
  return (l - q).sqrMagnitude() < c.radius * c.radius;
}

bool boxBox(const WorldShape& a, const WorldShape& b) {
  Vec2 d = b.center - a.center;
  // Opposite sides share a normal, so four axes are enough to find a gap between two boxes.
  const Vec2 axes[4] = {a.ax, a.ay, b.ax, b.ay};
  for (const Vec2& n : axes) {
    float ra = a.half.x * std::abs(a.ax.dot(n)) + a.half.y * std::abs(a.ay.dot(n));
    float rb = b.half.x * std::abs(b.ax.dot(n)) + b.half.y * std::abs(b.ay.dot(n));
    if (std::abs(d.dot(n)) >= ra + rb) return false;
  }
  return true;
}

bool capsuleCircle(const WorldShape& k, const WorldShape& c) {
  float r = k.radius + c.radius;
  return sqrDistPointSegment(c.center, k.p0, k.p1) < r * r;
}

bool capsuleCapsule(const WorldShape& a, const WorldShape& b) {
  float r = a.radius + b.radius;
  return sqrDistSegmentSegment(a.p0, a.p1, b.p0, b.p1) < r * r;
}

// Does the segment a-b (box frame) pass through the open box [-h, h]?
bool segmentCrossesBox(Vec2 a, Vec2 b, Vec2 h) {
  // t0 to t1 is the part of the segment inside the slabs handled so far. From (-3, 0) to (1, 0)
  // with h (1, 1), x leaves 0.5 to 1.
  float t0 = 0, t1 = 1;
  const float pa[2] = {a.x, a.y}, pd[2] = {b.x - a.x, b.y - a.y}, ph[2] = {h.x, h.y};
  for (int i = 0; i < 2; ++i) {
    // Nearly parallel to this slab, the segment is inside or outside it as a whole, and dividing
    // would be unstable.
    if (std::abs(pd[i]) < 1e-12f) {
      if (std::abs(pa[i]) >= ph[i]) return false;
      continue;
    }
    float u0 = (-ph[i] - pa[i]) / pd[i], u1 = (ph[i] - pa[i]) / pd[i];
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    if (t0 >= t1) return false;
  }
  return true;
}

bool capsuleBox(const WorldShape& k, const WorldShape& b) {
  Vec2 a = toBox(b, k.p0), c = toBox(b, k.p1);
  // Needed before the distances: a long segment through the middle can have both ends and all
  // corners farther away than the radius.
  if (segmentCrossesBox(a, c, b.half)) return true;
  float r2 = k.radius * k.radius;
  auto pointBox = [&](Vec2 p) {
    Vec2 q{clampf(p.x, -b.half.x, b.half.x), clampf(p.y, -b.half.y, b.half.y)};
    return (p - q).sqrMagnitude();
  };
  // Disjoint convex shapes are nearest at a corner of one of them.
  float best = std::min(pointBox(a), pointBox(c));
  const Vec2 corners[4] = {{b.half.x, b.half.y}, {-b.half.x, b.half.y}, {-b.half.x, -b.half.y}, {b.half.x, -b.half.y}};
  for (const Vec2& q : corners) best = std::min(best, sqrDistPointSegment(q, a, c));
  return best < r2;
}

}  // namespace

bool overlap(const WorldShape& a, const WorldShape& b) {
  using K = ShapeKind;
  switch (a.kind) {
    case K::Circle:
      if (b.kind == K::Circle) return circleCircle(a, b);
      if (b.kind == K::Box) return circleBox(a, b);
      return capsuleCircle(b, a);
    case K::Box:
      if (b.kind == K::Circle) return circleBox(b, a);
      if (b.kind == K::Box) return boxBox(a, b);
      return capsuleBox(b, a);
    case K::Capsule:
      if (b.kind == K::Circle) return capsuleCircle(a, b);
      if (b.kind == K::Box) return capsuleBox(a, b);
      return capsuleCapsule(a, b);
  }
  return false;
}

}  // namespace sb::phys
