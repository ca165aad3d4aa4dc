/*
 * Frame steps of the four shooter families. Each returns at once when dead, moves or waits,
 * advances its timer and then fires or switches its lasers; the two falling families finish with
 * buttlelimit.
 */
#include "battle/enemies/timed_shooter.h"

#include "battle/shots/buttle_attack.h"
#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

void AimedShooter::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  if (volleyDue(volley_.every)) {
    const sb::Vec3 at = muzzle();
    buttle_attack* shots[3] = {nullptr, nullptr, nullptr};
    // Clamped to the three slots of the array: 0 gives 1, 5 gives 3.
    const int n = volley_.shots < 1 ? 1 : volley_.shots > 3 ? 3 : volley_.shots;
    for (int i = 0; i < n; ++i) shots[i] = shot::fire<buttle_attack>(engine(), volley_.path, at, 180, 6, atk);
    // the first keeps its template's aim (straight at the ship); the others turn to either side
    if (shots[1]) {
      shots[1]->left = 1;
      shots[1]->angle = volley_.fan;
    }
    if (shots[2]) {
      shots[2]->left = -1;
      shots[2]->angle = volley_.fan;
    }
    // Go comes last, so left and angle are already set when it runs.
    for (buttle_attack* s : shots)
      if (s) s->Go();
  }
  buttlelimit();
}

void EliteShooter::Update() {
  if (isDead()) return;
  wander();
  if (volleyDue(shot_.every)) shot::fire(engine(), shot_.path, muzzle(), shot_.angle, shot_.speed, atk);
}

void EliteBurst::Update() {
  if (isDead()) return;
  if (!eliteBurstStep(*this, shot_.every, mount, bulletTime, buttleOK, nowmount)) return;
  sb::GameObject* copy = shot::fire(engine(), shot_.path, muzzle(), shot_.angle, shot_.speed, atk);
  if (!shot_.aimed) return;
  if (buttle_attack* b = shot::find<buttle_attack>(copy)) {
    // The upper bound is excluded: -1, 0 or 1, times the 10 degrees below.
    b->left = engine().random().range(-1, 2);
    b->angle = 10;
    b->Go();
  }
}

void LaserShooter::Update() {
  if (isDead()) return;
  moveDownPerSecond();
  const float dt = engine().time().deltaTime;
  sb::GameObject* laser = lasers();
  if (!isShoot) {
    bulletTime += dt;
    if (bulletTime > off_) {
      if (laser) laser->setActive(true);
      isShoot = true;
      // Restarts at 0 and drops the excess, so a dark phase can outlast off_ by part of a frame.
      bulletTime = 0;
    }
  } else {
    shootTime += dt;
    if (shootTime > on_) {
      if (laser) laser->setActive(false);
      isShoot = false;
      shootTime = 0;
    }
  }
  buttlelimit();
}
