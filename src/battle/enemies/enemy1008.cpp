/*
 * Counts down a fuse while falling and sends both ways of dying through EnemyDestory, whose isDead
 * check lets the burst happen once.
 */
#include "battle/enemies/enemy1008.h"

#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1008)

void Enemy1008::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  time += engine().time().deltaTime;
  if (time > kFuse) {
    EnemyDestory();
    // Leaving here keeps a burst bomb from being wrapped to the top.
    return;
  }
  buttlelimit();
}

void Enemy1008::EnemyDestory() {
  if (isDead()) return;
  const bool ship = findPlayer() != nullptr;
  regularDeath();
  if (!ship) return;
  const sb::Vec3 at = transform().position();
  if (enemy_kit::onShip(player.get(), at)) return;  // no unseen ring on top of the ship
  for (int k = 0; k < kShots; ++k)
    enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet1008", at, 270.0f + 30.0f * static_cast<float>(k), 1, atk);
}
