#pragma once
// Enemy2002, the bouncer elite: wanders in the upper half and every second fires a shot aimed at
// the ship that bounces off the screen edges for 10 s.
#include "battle/enemies/timed_shooter.h"

class Enemy2002 : public EliteShooter {
  SB_COMPONENT(Enemy2002, EliteEnemy)
 public:
  static constexpr float kShotEvery = 1;

  Enemy2002() : EliteShooter({kShotEvery, "EnemyBullet/EnemyBullet2002", 0, 2}) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy2002, bulletPos, bulletTime);
  }
};
