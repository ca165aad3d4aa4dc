/*
 * Wanders without pause and fires from bulletPos, or its own position without one, each time
 * bulletTime passes 1 s.
 */
#include "battle/enemies/enemy2002.h"

#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy2002)

void Enemy2002::Update() {
  if (isDead()) return;
  wander();
  bulletTime += engine().time().deltaTime;
  if (bulletTime > kShotEvery) {
    const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
    enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet2002", at, 0, 2, atk);
    bulletTime = 0;
  }
}
