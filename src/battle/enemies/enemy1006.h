#pragma once
// Enemy1006, the spun laser cross: turned to a random angle at its entry, it flies straight down
// with lasers along its arms, off for 3 s, on for 2 s.
#include <vector>

#include "battle/enemies/timed_shooter.h"

class Laser_buttle;

class Enemy1006 : public LaserShooter {
  SB_COMPONENT(Enemy1006, Enemy)
 public:
  sb::ObjRef bulletObj;  // the child holding the lasers
  std::vector<sb::Ref<Laser_buttle>> bullets;

  static constexpr float kOff = 3, kOn = 2;

  Enemy1006() : LaserShooter(kOff, kOn) {}
  void Start() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy1006, bulletObj, bullets, bulletTime, shootTime, isShoot);
  }

 protected:
  sb::GameObject* lasers() override { return bulletObj.get(); }
};
