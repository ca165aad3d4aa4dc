#pragma once
// Enemy2004, the spread-burst elite: wanders, and 3 s after each burst stands still for a burst
// of 10 shots 0.3 s apart, each pushed at the ship turned by -10, 0 or +10 degrees.
#include "battle/enemies/timed_shooter.h"

class Enemy2004 : public EliteBurst {
  SB_COMPONENT(Enemy2004, EliteEnemy)
 public:
  static constexpr double kShotEvery = 0.3;

  Enemy2004() : EliteBurst({kShotEvery, "EnemyBullet/EnemyBullet2004", 180, 6, true}, 10) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy2004, bulletPos, nowmount, mount, bulletTime, buttleOK);
  }
};
