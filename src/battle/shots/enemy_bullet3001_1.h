#pragma once
// The aimed shell of boss 3001: on its first frame it turns its nose (its own down axis) at the
// ship, then flies along it.
#include "battle/shots/buttle.h"
#include "platform/math.h"

class EnemyBullet3001_1 : public buttle {
  SB_COMPONENT(EnemyBullet3001_1, buttle)
 public:
  sb::Vec3 postionvalue;

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &EnemyBullet3001_1::postionvalue);
  }
};
