/*
 * Wanders each frame and fires whenever bulletTime passes 1 s, from bulletPos or, without one,
 * from its own position; the timer then restarts.
 */
#include "battle/enemies/enemy2001.h"

#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy2001)

void Enemy2001::Update() {
  if (isDead()) return;
  wander();
  bulletTime += engine().time().deltaTime;
  if (bulletTime > kShotEvery) {
    const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
    enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet2001", at, 180, 1, atk);
    bulletTime = 0;
  }
}
