#pragma once
// Enemy1003, the aimer: flies straight down and every 1.5 s fires a shot pushed at the ship.
#include "battle/enemies/timed_shooter.h"

class Enemy1003 : public AimedShooter {
  SB_COMPONENT(Enemy1003, Enemy)
 public:
  static constexpr float kShotEvery = 1.5f;

  Enemy1003() : AimedShooter({kShotEvery, "EnemyBullet/EnemyBullet1003"}) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy1003, bulletPos, bulletTime);
  }
};
