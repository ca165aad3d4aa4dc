#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/physics.h"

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

// The same arithmetic as Transform::transformPoint, walking the parents once: the offset is a
// point of the object's own frame. Rotations add up and scales multiply, as in Transform.
bool Collider2D::computeShape(phys::WorldShape& out, phys::Aabb& box) {
  Vec2 p = offset;
  float rot = 0;
  Vec2 sc{1, 1};
  bool pending = false;
  for (const GameObject* g = &gameObject(); g; g = g->parent()) {
    const Transform& t = g->transform();
    pending |= g->destroyPending();
    Vec2 q{p.x * t.localScale.x, p.y * t.localScale.y};
    if (t.localRotation != 0 && (q.x != 0 || q.y != 0)) q = rotateDeg(q, t.localRotation);
    p = {t.localPosition.x + q.x, t.localPosition.y + q.y};
    rot += t.localRotation;
    sc = {sc.x * t.localScale.x, sc.y * t.localScale.y};
  }
  if (rot != cachedRot_) {
    cachedRot_ = rot;
    cachedCos_ = std::cos(rot * kDeg2Rad);
    cachedSin_ = std::sin(rot * kDeg2Rad);
  }
  makeShape(p, cachedCos_, cachedSin_, sc, out, box);
  return !pending;
}

phys::WorldShape Collider2D::worldShape() {
  phys::WorldShape s;
  phys::Aabb b;
  computeShape(s, b);
  return s;
}

void CircleCollider2D::makeShape(Vec2 center, float, float, Vec2 scale, phys::WorldShape& out, phys::Aabb& box) const {
  float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  out.kind = phys::ShapeKind::Circle;
  out.center = center;
  out.radius = r;
  box = {{center.x - r, center.y - r}, {center.x + r, center.y + r}};
}

void BoxCollider2D::makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                              phys::Aabb& box) const {
  Vec2 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
  out.kind = phys::ShapeKind::Box;
  out.center = center;
  out.half = half;
  out.ax = {cosA, sinA};
  out.ay = {-sinA, cosA};
  float ex = std::abs(cosA) * half.x + std::abs(sinA) * half.y;
  float ey = std::abs(sinA) * half.x + std::abs(cosA) * half.y;
  box = {{center.x - ex, center.y - ey}, {center.x + ex, center.y + ey}};
}

void CapsuleCollider2D::makeShape(Vec2 center, float cosA, float sinA, Vec2 scale, phys::WorldShape& out,
                                  phys::Aabb& box) const {
  float w = std::abs(size.x * scale.x), h = std::abs(size.y * scale.y);
  bool horizontal = direction == "Horizontal";
  float r = (horizontal ? h : w) * 0.5f;
  float reach = std::max(0.0f, (horizontal ? w : h) * 0.5f - r);
  Vec2 axis = horizontal ? Vec2{cosA, sinA} : Vec2{-sinA, cosA};
  out = phys::WorldShape::capsule(center - axis * reach, center + axis * reach, r);
  box = out.bounds();
}

}  // namespace sb
