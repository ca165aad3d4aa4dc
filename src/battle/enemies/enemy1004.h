#pragma once
// Enemy1004, the laser ship: flies straight down with a fixed laser ahead of it, off for 2 s,
// on for 2 s.
#include "battle/enemies/enemy.h"

class Enemy1004 : public Enemy {
  SB_COMPONENT(Enemy1004, Enemy)
 public:
  sb::ObjRef bullet;  // the laser child (Laser_buttle)
  float bulletTime = 0;
  float shootTime = 0;
  bool isShoot = false;

  static constexpr float kOff = 2, kOn = 2;

  void Start() override;
  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override { regularDeath(); }

  template <class T>
  static void reflect(T& t) {
    t.field("bullet", &Enemy1004::bullet)
        .field("bulletTime", &Enemy1004::bulletTime)
        .field("shootTime", &Enemy1004::shootTime)
        .field("isShoot", &Enemy1004::isShoot);
  }
};

// The off/on cycle of the laser kinds: `off` seconds dark, then `on` seconds lit.
void laserCycle(sb::GameObject* laser, float dt, float off, float on, float& bulletTime, float& shootTime, bool& isShoot);
