#pragma once
// Enemy2001, the splitter elite: wanders in the upper half and every second fires a slow shell
// that splits into six after 2 s.
#include "battle/enemies/elite_enemy.h"

class Enemy2001 : public EliteEnemy {
  SB_COMPONENT(Enemy2001, EliteEnemy)
 public:
  sb::ObjRef bulletPos;
  float bulletTime = 0;

  static constexpr float kShotEvery = 1;

  void Start() override { startWander(); }
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("bulletPos", &Enemy2001::bulletPos).field("bulletTime", &Enemy2001::bulletTime);
  }
};
