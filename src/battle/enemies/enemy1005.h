#pragma once
// Enemy1005, the death ring: flies straight down harmlessly and at its death bursts into one
// shot per muzzle point, a quarter turn apart.
#include <vector>

#include "battle/enemies/enemy.h"

class Enemy1005 : public Enemy {
  SB_COMPONENT(Enemy1005, Enemy)
 public:
  std::vector<sb::ObjRef> bulletsPos;  // only the number of points counts

  void Start() override {}
  void Update() override;
  void buttlelimit() override { wrapToTop(); }
  void EnemyDestory() override;

  template <class T>
  static void reflect(T& t) {
    t.field("bulletsPos", &Enemy1005::bulletsPos);
  }
};
