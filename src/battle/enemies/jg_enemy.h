#pragma once
// JG_enemy: the laser carrier of the scene spawner. It falls like the base enemy with its laser
// (`jiguang`, set in the template) hanging below it; its death leaves the destruction effect and
// takes the laser with it, with no rewards.
#include "battle/enemies/enemy.h"

class JG_enemy : public Enemy {
  SB_COMPONENT(JG_enemy, Enemy)
 public:
  sb::ObjRef jiguang;  // its laser

  void EnemyDestory() override;

  template <class T>
  static void reflect(T& t) {
    t.field("jiguang", &JG_enemy::jiguang);
  }
};
