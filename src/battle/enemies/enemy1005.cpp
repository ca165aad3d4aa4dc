#include "battle/enemies/enemy1005.h"

#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1005)

void Enemy1005::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  buttlelimit();
}

void Enemy1005::EnemyDestory() {
  if (isDead()) return;
  const bool ship = findPlayer() != nullptr;
  regularDeath();  // without a ship: just removed, no ring
  if (!ship) return;
  const sb::Vec3 at = transform().position();
  if (enemy_kit::onShip(player.get(), at)) return;  // no unseen ring on top of the ship
  for (size_t k = 0; k < bulletsPos.size(); ++k)
    enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet1005", at, 90.0f * static_cast<float>(k), 6, atk);
}
