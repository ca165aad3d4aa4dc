/*
 * Leaves the burst timing to eliteBurstStep, which works on this object's counters, and fires one
 * shot in each frame where it returns true.
 */
#include "battle/enemies/enemy2004.h"

#include "battle/shots/buttle_attack.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy2004)

void Enemy2004::Update() {
  if (isDead()) return;
  if (!eliteBurstStep(*this, kShotEvery, mount, bulletTime, buttleOK, nowmount)) return;
  const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
  sb::GameObject* shot = enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet2004", at, 180, 6, atk);
  if (buttle_attack* b = enemy_kit::shotOf<buttle_attack>(shot)) {
    // The side is drawn anew per shot and must be set before Go.
    b->left = engine().random().range(-1, 2);
    b->angle = 10;
    b->Go();
  }
}
