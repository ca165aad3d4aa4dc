/*
 * Moves the diver along a slanted path, fires on a timer and sends it back to a top corner once it
 * leaves the bounds, with num carrying the drift side from enterFromSide to Update.
 */
#include "battle/enemies/enemy1002.h"

#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1002)

sb::GameObject* enemyIconOf(sb::GameObject& enemy) {
  sb::GameObject* i = enemy.findChild("icon");
  return i ? i : &enemy;
}

void Enemy1002::enterFromSide(int side) {
  transform().setPosition({side == 1 ? 1.9f : -1.9f, 4.5f, 0});
  num = side == 1 ? 1 : -1;
  sb::GameObject* i = icon ? icon.get() : enemyIconOf(gameObject());
  if (i != &gameObject()) i->transform().localRotation = side == 1 ? -45.0f : 45.0f;
}

void Enemy1002::Update() {
  if (isDead()) return;
  const float dt = engine().time().deltaTime;
  transform().translate({-0.7f * static_cast<float>(num) * speed * dt, -speed * dt, 0}, sb::Space::World);
  bulletTime += dt;
  if (bulletTime > kShotEvery) {
    const sb::Vec3 at = bulletPos ? bulletPos->transform().position() : transform().position();
    enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet1002", at, 180, 6, atk);
    bulletTime = 0;
  }
  buttlelimit();
}

void Enemy1002::buttlelimit() {
  const sb::Vec3 p = transform().position();
  // A diver from x 1.9 passes x = -4 after 5.9 units sideways, about 8.4 down at the 0.7 ratio, so
  // it leaves by the side near y -3.9.
  if (p.x < -4 || p.x > 4 || p.y > 6 || p.y < -6) enterFromSide(engine().random().range(0, 2));
}

void Enemy1002::EnemyDestory() { regularDeath(); }
