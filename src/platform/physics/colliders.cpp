/*
 * Turns the fields of each collider into a world shape with its bounding box, and ties collider
 * components to the physics system. Enabling joins the engine's Physics2D if there is one;
 * disabling leaves through world_, which Physics2D sets and clears. For a shape, computeShape
 * finds the pose, refreshes the cached sine and cosine and passes them to the makeShape of the
 * concrete kind.
 */
#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/pose.h"

namespace sb {

SB_DEFINE_COMPONENT(Collider2D)
SB_DEFINE_COMPONENT(CircleCollider2D)
SB_DEFINE_COMPONENT(BoxCollider2D)
SB_DEFINE_COMPONENT(CapsuleCollider2D)

void Collider2D::OnEnable() {
  if (Physics2D* p = Physics2D::of(engine())) p->add(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->remove(*this);
}

void Collider2D::setLayer(std::string name) {
  layer = std::move(name);
  if (world_) {
    // Re-join under the new layer; pairs that no longer meet end at the next step.
    world_->resolveLayerOf(*this);
  }
}

// The pose and trigonometry of the step's fast path (pose.h), for any collider kind.
bool Collider2D::computeShape(phys::WorldShape& out, phys::Aabb& box) {
  phys::Pose pose;
  // A false result doesn't stop the shape from being made; the step drops such colliders
  // afterwards, while worldShape ignores the result.
  const bool ok = phys::worldPose(&gameObject(), offset, pose);
  trig_.update(pose.rotation);
  makeShape(pose.center, trig_.cos, trig_.sin, pose.scale, out, box);
  return ok;
}

phys::WorldShape Collider2D::worldShape() {
  phys::WorldShape s;
  phys::Aabb b;
  computeShape(s, b);
  return s;
}

void CircleCollider2D::makeShape(Vec2 center, float, float, Vec2 scale, phys::WorldShape& out, phys::Aabb& box) const {
  phys::circleShape(radius, center, scale, out, box);
}

void BoxCollider2D::makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                              phys::Aabb& box) const {
  phys::boxShape(size, center, cosA, sinA, scale, out, box);
}

void CapsuleCollider2D::makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                                  phys::Aabb& box) const {
  // Absolute values keep the radius positive when a mirrored object has a negative scale.
  float w = std::abs(size.x * scale.x), h = std::abs(size.y * scale.y);
  // Any other text counts as vertical.
  bool horizontal = direction == "Horizontal";
  float r = (horizontal ? h : w) * 0.5f;
  // Clamped for sizes wider than long: a vertical 2 by 1 has r = 1 and reach = max(0, 0.5 - 1) =
  // 0, a circle.
  float reach = std::max(0.0f, (horizontal ? w : h) * 0.5f - r);
  Vec2 axis = horizontal ? Vec2{cosA, sinA} : Vec2{-sinA, cosA};
  out = phys::WorldShape::capsule(center - axis * reach, center + axis * reach, r);
  box = out.bounds();
}

}  // namespace sb
