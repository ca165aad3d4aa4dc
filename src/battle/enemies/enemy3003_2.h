#pragma once
// Enemy3003_2, the drone of boss 3003: sinks slowly, rams the ship, and at its death (shot down
// or ramming) bursts into six shots; it pays experience and gold but is not counted as a kill.
#include "battle/enemies/enemy.h"

class Enemy3003_2 : public Enemy {
  SB_COMPONENT(Enemy3003_2, Enemy)
 public:
  static constexpr int kShots = 6;

  void Start() override {}
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;
  void EnemyDestory() override;
};
