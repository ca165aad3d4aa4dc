#include "battle/enemies/enemy1008.h"

#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1008)

void Enemy1008::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  time += engine().time().deltaTime;
  if (time > kFuse) {
    EnemyDestory();
    return;
  }
  buttlelimit();
}

void Enemy1008::EnemyDestory() { regularDeathRing("EnemyBullet/EnemyBullet1008", kShots, 270, 30, 1); }
