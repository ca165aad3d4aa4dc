/*
 * Applies forces to a body and keeps it in the physics world only while it is enabled.
 */
#include "platform/physics/physics.h"

namespace sb {

SB_DEFINE_COMPONENT(Rigidbody2D)

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (isKinematic()) return;
  // The floor keeps a zero or negative mass from dividing by zero or reversing the impulse.
  float m = mass < 1e-4f ? 1e-4f : mass;
  if (mode == ForceMode2D::Impulse) velocity += force / m;
  else force_ += force;
}

void Rigidbody2D::OnEnable() {
  if (Physics2D* p = Physics2D::of(engine())) p->add(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->remove(*this);
  force_ = {};
}

}  // namespace sb
