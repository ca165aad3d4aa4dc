/*
 * Switches a laser object on and off by two timers while the ship falls; laserCycle keeps no state
 * of its own, so another enemy can run it on its own fields.
 */
#include "battle/enemies/enemy1004.h"

#include "battle/shots/laser_buttle.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(Enemy1004)

void laserCycle(sb::GameObject* laser, float dt, float off, float on, float& bulletTime, float& shootTime, bool& isShoot) {
  // Just one timer runs per phase, and each is zeroed as its phase ends.
  if (!isShoot) {
    bulletTime += dt;
    if (bulletTime > off) {
      if (laser) laser->setActive(true);
      isShoot = true;
      bulletTime = 0;
    }
  } else {
    shootTime += dt;
    if (shootTime > on) {
      if (laser) laser->setActive(false);
      isShoot = false;
      shootTime = 0;
    }
  }
}

void Enemy1004::Start() {
  if (!bullet) return;
  if (Laser_buttle* l = bullet->getComponent<Laser_buttle>()) {
    l->buttlePower = atk;
    l->player = false;
  }
}

void Enemy1004::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  laserCycle(bullet.get(), engine().time().deltaTime, kOff, kOn, bulletTime, shootTime, isShoot);
  buttlelimit();
}
