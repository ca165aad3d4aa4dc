/*
 * Drops each frame and, once bulletTime passes 1.5 s, fires from bulletPos, or from its own
 * position if that is unset.
 */
#include "battle/enemies/enemy1003.h"

#include "battle/shots/buttle_attack.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1003)

void Enemy1003::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  bulletTime += engine().time().deltaTime;
  if (bulletTime > kShotEvery) {
    const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
    sb::GameObject* shot = enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet1003", at, 180, 6, atk);
    if (buttle_attack* b = enemy_kit::shotOf<buttle_attack>(shot)) b->Go();
    // Starting again from zero drops the overshoot, so a long frame still gives one shot.
    bulletTime = 0;
  }
  buttlelimit();
}
