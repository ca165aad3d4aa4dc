/*
 * Flies as a straight shot until its fuse runs out, then replaces itself with a ring of smaller
 * shots.
 */
#include "battle/shots/enemy_bullet2001.h"

#include "battle/shots/enemy_kit.h"
#include "battle/shots/projectile_common.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EnemyBullet2001)

void EnemyBullet2001::BulletDestory() {
  sb::GameObject& self = projectile::removable(gameObject());
  // A repeated call must not fire a second ring.
  if (self.destroyPending()) return;
  engine().destroy(&self);
  const sb::Vec3 at = transform().position();
  // Angles run from 270 to 570 degrees, one full circle.
  for (int k = 0; k < kSplit; ++k)
    enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet2001_1", at, 270.0f + 60.0f * static_cast<float>(k), 1, buttlePower);
}

void EnemyBullet2001::Update() {
  time += engine().time().deltaTime;
  if (time > kFuse) {
    BulletDestory();
    return;
  }
  buttle::Update();
}
