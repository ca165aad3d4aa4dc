#pragma once
// Enemy1002, the diagonal diver: enters at a top corner, drifts down towards the other side and
// fires a straight shot every 0.5 s; leaving the screen it re-enters at a corner.
#include "battle/enemies/enemy.h"

class Enemy1002 : public Enemy {
  SB_COMPONENT(Enemy1002, Enemy)
 public:
  sb::ObjRef icon;   // the sprite, turned along the drift
  int32_t num = 1;   // 1 drifts left (entered on the right), -1 drifts right
  sb::ObjRef bulletPos;
  float bulletTime = 0;

  static constexpr float kShotEvery = 0.5f;

  // Puts the diver at a top corner: side 1 is (1.9, 4.5) drifting left, side 0 (-1.9, 4.5)
  // drifting right, the sprite turned to match.
  void enterFromSide(int side);

  void Start() override {}
  void Update() override;
  void buttlelimit() override;
  void EnemyDestory() override;

  template <class T>
  static void reflect(T& t) {
    t.field("icon", &Enemy1002::icon)
        .field("num", &Enemy1002::num)
        .field("bulletPos", &Enemy1002::bulletPos)
        .field("bulletTime", &Enemy1002::bulletTime)
        .op("enterFromSide", &Enemy1002::enterFromSide);
  }
};

// The sprite child of a diver copy, or the object itself without one.
sb::GameObject* enemyIconOf(sb::GameObject& enemy);
