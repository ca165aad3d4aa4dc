/*
 * Launches an aimed shot with a single force instead of moving it every frame. Go() takes the
 * direction to the ship once, turns it and passes it to pushShot.
 */
#include "battle/shots/buttle_attack.h"

#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

SB_DEFINE_COMPONENT(buttle_attack)

void pushShot(sb::GameObject& shot, sb::Vec2 force) {
  sb::Rigidbody2D* body = shot.getComponent<sb::Rigidbody2D>();
  if (!body)
    if (sb::GameObject* child = shot.findChild("butlle")) body = child->getComponent<sb::Rigidbody2D>();
  // The parent is tried last; if no body turns up, the shot gets no push.
  if (!body && shot.parent()) body = shot.parent()->getComponent<sb::Rigidbody2D>();
  if (body) body->AddForce(force);
}

void buttle_attack::Go() {
  const Player* ship = engine().firstOfType<Player>();
  const float turn = angle * static_cast<float>(left);
  postionvalue = enemy_kit::turned(enemy_kit::aimAt(ship, transform().position()), turn);
  transform().setRotation(turn);
  pushShot(gameObject(), {kPush * postionvalue.x, kPush * postionvalue.y});
}
