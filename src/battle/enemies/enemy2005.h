#pragma once
// Enemy2005, the stream-burst elite: wanders, and 3 s after each burst stands still for a
// burst of 6 fast shots 0.2 s apart, each flying at the ship.
#include "battle/enemies/elite_enemy.h"

class Enemy2005 : public EliteEnemy {
  SB_COMPONENT(Enemy2005, EliteEnemy)
 public:
  sb::ObjRef bulletPos;
  int32_t nowmount = 0;  // shots of the current burst
  int32_t mount = 6;
  float bulletTime = 0;
  bool buttleOK = false;  // a burst is under way

  static constexpr double kShotEvery = 0.2;

  void Start() override { startWander(); }
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("bulletPos", &Enemy2005::bulletPos)
        .field("nowmount", &Enemy2005::nowmount)
        .field("mount", &Enemy2005::mount)
        .field("bulletTime", &Enemy2005::bulletTime)
        .field("buttleOK", &Enemy2005::buttleOK);
  }
};
