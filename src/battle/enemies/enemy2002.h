#pragma once
// Enemy2002, the bouncer elite: wanders in the upper half and every second fires a shot aimed at
// the ship that bounces off the screen edges for 10 s.
#include "battle/enemies/elite_enemy.h"

class Enemy2002 : public EliteEnemy {
  SB_COMPONENT(Enemy2002, EliteEnemy)
 public:
  sb::ObjRef bulletPos;
  float bulletTime = 0;

  static constexpr float kShotEvery = 1;

  void Start() override { startWander(); }
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("bulletPos", &Enemy2002::bulletPos).field("bulletTime", &Enemy2002::bulletTime);
  }
};
