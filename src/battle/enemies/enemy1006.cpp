/*
 * Hands its attack value to each laser at the start, then drives them through the shared
 * laserCycle while falling.
 */
#include "battle/enemies/enemy1006.h"

#include "battle/enemies/enemy1004.h"
#include "battle/shots/laser_buttle.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1006)

void Enemy1006::Start() {
  transform().setRotation(static_cast<float>(engine().random().range(0, 360)));
  for (auto& l : bullets)
    if (l) {
      l->buttlePower = atk;
      l->player = false;
    }
}

void Enemy1006::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  // Switching the parent object turns the arms on and off together.
  laserCycle(bulletObj.get(), engine().time().deltaTime, kOff, kOn, bulletTime, shootTime, isShoot);
  buttlelimit();
}
