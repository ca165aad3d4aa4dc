#include "battle/enemies/enemy1005.h"

#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1005)

void Enemy1005::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  buttlelimit();
}

void Enemy1005::EnemyDestory() {
  regularDeathRing("EnemyBullet/EnemyBullet1005", static_cast<int>(bulletsPos.size()), 0, 90, 6);
}
