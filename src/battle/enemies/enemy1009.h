#pragma once
// Enemy1009, the triple aimer: flies straight down and every 3.5 s fires three shots pushed at
// the ship, one straight at it and one 30 degrees to either side.
#include "battle/enemies/enemy.h"

class Enemy1009 : public Enemy {
  SB_COMPONENT(Enemy1009, Enemy)
 public:
  sb::ObjRef bulletPos;
  float bulletTime = 0;

  static constexpr float kShotEvery = 3.5f;

  void Start() override {}
  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override { regularDeath(); }

  template <class T>
  static void reflect(T& t) {
    t.field("bulletPos", &Enemy1009::bulletPos).field("bulletTime", &Enemy1009::bulletTime);
  }
};
