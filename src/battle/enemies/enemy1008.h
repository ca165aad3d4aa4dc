#pragma once
// Enemy1008, the bomb: flies straight down and after 4 s bursts by itself (with its rewards)
// into a ring of 12 slow shots; shot down earlier it bursts the same way.
#include "battle/enemies/enemy.h"

class Enemy1008 : public Enemy {
  SB_COMPONENT(Enemy1008, Enemy)
 public:
  float time = 0;  // seconds alive

  static constexpr float kFuse = 4;
  static constexpr int kShots = 12;

  void Start() override {}
  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override;

  template <class T>
  static void reflect(T& t) {
    t.field("time", &Enemy1008::time);
  }
};
