#pragma once
// Enemy1003, the aimer: flies straight down and every 1.5 s fires a shot pushed at the ship.
#include "battle/enemies/enemy.h"

class Enemy1003 : public Enemy {
  SB_COMPONENT(Enemy1003, Enemy)
 public:
  sb::ObjRef bulletPos;
  float bulletTime = 0;

  static constexpr float kShotEvery = 1.5f;

  void Start() override {}
  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override { regularDeath(); }

  template <class T>
  static void reflect(T& t) {
    t.field("bulletPos", &Enemy1003::bulletPos).field("bulletTime", &Enemy1003::bulletTime);
  }
};
