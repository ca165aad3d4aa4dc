/*
 * Aims at the ship, turns that direction by angle x left and pushes the shot once.
 */
#include "battle/shots/enemy_bullet3001_2.h"

#include "battle/ship/player.h"
#include "battle/shots/buttle_attack.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EnemyBullet3001_2)

void EnemyBullet3001_2::Go() {
  const sb::Vec3 d = enemy_kit::aimAt(engine().firstOfType<Player>(), transform().position());
  postionvalue = enemy_kit::turned(d, angle * static_cast<float>(left));
  // Uses the turned direction, so the nose matches the push.
  transform().setRotation(enemy_kit::downRotation(postionvalue));
  pushShot(gameObject(), {kPush * postionvalue.x, kPush * postionvalue.y});
}
