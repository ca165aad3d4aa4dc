#pragma once
// Enemy2004, the spread-burst elite: wanders, and 3 s after each burst stands still for a burst
// of 10 shots 0.3 s apart, each pushed at the ship turned by -10, 0 or +10 degrees.
#include "battle/enemies/elite_enemy.h"

class Enemy2004 : public EliteEnemy {
  SB_COMPONENT(Enemy2004, EliteEnemy)
 public:
  sb::ObjRef bulletPos;
  int32_t nowmount = 0;  // shots of the current burst
  int32_t mount = 10;
  float bulletTime = 0;
  bool buttleOK = false;  // a burst is under way

  static constexpr double kShotEvery = 0.3;

  void Start() override { startWander(); }
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("bulletPos", &Enemy2004::bulletPos)
        .field("nowmount", &Enemy2004::nowmount)
        .field("mount", &Enemy2004::mount)
        .field("bulletTime", &Enemy2004::bulletTime)
        .field("buttleOK", &Enemy2004::buttleOK);
  }
};
