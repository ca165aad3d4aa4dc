#pragma once
// Enemy1004, the laser ship: flies straight down with a fixed laser ahead of it, off for 2 s,
// on for 2 s.
#include "battle/enemies/timed_shooter.h"

class Enemy1004 : public LaserShooter {
  SB_COMPONENT(Enemy1004, Enemy)
 public:
  sb::ObjRef bullet;  // the laser child (Laser_buttle)

  static constexpr float kOff = 2, kOn = 2;

  Enemy1004() : LaserShooter(kOff, kOn) {}
  void Start() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy1004, bullet, bulletTime, shootTime, isShoot);
  }

 protected:
  sb::GameObject* lasers() override { return bullet.get(); }
};
