/*
 * Lets eliteBurstStep run the pause and the burst on this object's counters, firing one shot in
 * each frame it returns true.
 */
#include "battle/enemies/enemy2005.h"

#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy2005)

void Enemy2005::Update() {
  if (isDead()) return;
  if (!eliteBurstStep(*this, kShotEvery, mount, bulletTime, buttleOK, nowmount)) return;
  const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
  enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet2005", at, 0, 9, atk);  // it aims itself
}
