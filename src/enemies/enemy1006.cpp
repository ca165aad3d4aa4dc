/*
 * Sets up its lasers once in Start, then falls each frame while laserCycle runs their on and off
 * times.
 */
#include "enemies/enemy1006.h"

#include "enemies/enemy1004.h"
#include "platform/engine.h"
#include "projectiles/laser_buttle.h"

SB_DEFINE_COMPONENT(Enemy1006)

void Enemy1006::Start() {
  transform().setRotation(static_cast<float>(engine().random().range(0, 360)));
  for (auto& l : bullets)
    if (l) {
      // The lasers hit with this enemy's attack value; empty slots are skipped.
      l->buttlePower = atk;
      l->player = false;
    }
}

void Enemy1006::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  laserCycle(bulletObj.get(), engine().time().deltaTime, kOff, kOn, bulletTime, shootTime, isShoot);
  buttlelimit();
}
