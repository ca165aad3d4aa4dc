#pragma once
// Enemy2001, the splitter elite: wanders in the upper half and every second fires a slow shell
// that splits into six after 2 s.
#include "battle/enemies/timed_shooter.h"

class Enemy2001 : public EliteShooter {
  SB_COMPONENT(Enemy2001, EliteEnemy)
 public:
  static constexpr float kShotEvery = 1;

  Enemy2001() : EliteShooter({kShotEvery, "EnemyBullet/EnemyBullet2001", 180, 1}) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, Enemy2001, bulletPos, bulletTime);
  }
};
