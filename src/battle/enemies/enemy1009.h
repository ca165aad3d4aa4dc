#pragma once
// Enemy1009, the triple aimer: flies straight down and every 3.5 s fires three shots pushed at
// the ship, one straight at it and one 30 degrees to either side.
#include "battle/enemies/timed_shooter.h"

class Enemy1009 : public AimedShooter {
  SB_COMPONENT(Enemy1009, Enemy)
 public:
  static constexpr float kShotEvery = 3.5f;

  Enemy1009() : AimedShooter({kShotEvery, "EnemyBullet/EnemyBullet1009", 3, 30}) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy1009, bulletPos, bulletTime);
  }
};
