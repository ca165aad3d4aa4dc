#pragma once
// The world pose of a collider and the shapes made from it, inline: the step reads every
// collider's pose, so this is the hot path of a step without contacts.
#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/physics/shapes.h"

namespace sb::phys {

// Where a point of an object's frame lies in the world, with the world rotation and scale.
struct Pose {
  Vec2 center;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
};

// The object's kept world pose (Transform keeps it until something moves): the offset as a
// point of the object's frame, the world rotation and scale. Returns false if the object or one
// of its parents is waiting to be destroyed (the pose is filled in either way).
inline bool worldPose(const GameObject* g, Vec2 offset, Pose& out) {
  const Transform& t = g->transform();
  const Vec3 c = t.transformPoint({offset.x, offset.y, 0});
  const Vec3 s = t.lossyScale();
  out.center = {c.x, c.y};
  out.rotation = t.rotation();
  out.scale = {s.x, s.y};
  return !t.destroyPendingInChain();
}

// radius is scaled by the larger of the world x and y scale.
inline void circleShape(float radius, Vec2 center, Vec2 scale, WorldShape& out, Aabb& box) {
  const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  out.kind = ShapeKind::Circle;
  out.center = center;
  out.radius = r;
  box = {{center.x - r, center.y - r}, {center.x + r, center.y + r}};
}

// size is scaled by the world scale and turned with the world rotation.
inline void boxShape(Vec2 size, Vec2 center, float cosA, float sinA, Vec2 scale, WorldShape& out, Aabb& box) {
  const Vec2 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
  out.kind = ShapeKind::Box;
  out.center = center;
  out.half = half;
  out.ax = {cosA, sinA};
  out.ay = {-sinA, cosA};
  const float ex = std::abs(cosA) * half.x + std::abs(sinA) * half.y;
  const float ey = std::abs(sinA) * half.x + std::abs(cosA) * half.y;
  box = {{center.x - ex, center.y - ey}, {center.x + ex, center.y + ey}};
}

// The sine and cosine of a rotation, kept until it changes.
struct TrigCache {
  float rotation = 0, cos = 1, sin = 0;
  void update(float rot) {
    if (rot == rotation) return;
    rotation = rot;
    cos = std::cos(rot * kDeg2Rad);
    sin = std::sin(rot * kDeg2Rad);
  }
};

}  // namespace sb::phys
