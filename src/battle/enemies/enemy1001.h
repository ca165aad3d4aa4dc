#pragma once
// Enemy1001, the rammer: flies straight down, wraps to the top when it leaves the screen, and on
// touching the ship hurts it and dies (with its rewards), possibly leaving a poison cloud.
#include "battle/enemies/enemy.h"

class Enemy1001 : public Enemy {
  SB_COMPONENT(Enemy1001, Enemy)
 public:
  void Update() override;
  void buttlelimit() override;
  void OnTriggerEnter(sb::Collider2D& other) override;
  void EnemyDestory() override;
};

