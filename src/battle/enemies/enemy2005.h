#pragma once
// Enemy2005, the stream-burst elite: wanders, and 3 s after each burst stands still for a
// burst of 6 fast shots 0.2 s apart, each flying at the ship.
#include "battle/enemies/timed_shooter.h"

class Enemy2005 : public EliteBurst {
  SB_COMPONENT(Enemy2005, EliteEnemy)
 public:
  static constexpr double kShotEvery = 0.2;

  Enemy2005() : EliteBurst({kShotEvery, "EnemyBullet/EnemyBullet2005", 0, 9}, 6) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy2005, bulletPos, nowmount, mount, bulletTime, buttleOK);
  }
};
