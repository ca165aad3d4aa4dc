#pragma once
// Enemy1006, the spun laser cross: turned to a random angle at its entry, it flies straight down
// with lasers along its arms, off for 3 s, on for 2 s.
#include <vector>

#include "battle/enemies/enemy.h"

class Laser_buttle;

class Enemy1006 : public Enemy {
  SB_COMPONENT(Enemy1006, Enemy)
 public:
  sb::ObjRef bulletObj;  // the child holding the lasers
  std::vector<sb::Ref<Laser_buttle>> bullets;
  float bulletTime = 0;
  float shootTime = 0;
  bool isShoot = false;

  static constexpr float kOff = 3, kOn = 2;

  void Start() override;
  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override { regularDeath(); }

  template <class T>
  static void reflect(T& t) {
    t.field("bulletObj", &Enemy1006::bulletObj)
        .field("bullets", &Enemy1006::bullets)
        .field("bulletTime", &Enemy1006::bulletTime)
        .field("shootTime", &Enemy1006::shootTime)
        .field("isShoot", &Enemy1006::isShoot);
  }
};
