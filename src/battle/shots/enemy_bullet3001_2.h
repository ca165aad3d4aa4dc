#pragma once
// A shot of boss 3001's fan: Go() turns it at the ship, turned again by `angle` x `left`
// degrees, and pushes it once through its rigid body.
#include "battle/shots/buttle.h"
#include "platform/math.h"

class EnemyBullet3001_2 : public buttle {
  SB_COMPONENT(EnemyBullet3001_2, buttle)
 public:
  int32_t left = 0;
  float angle = 0;
  sb::Vec3 postionvalue;

  static constexpr float kPush = 400;

  void Go();
  void Update() override { buttlelimit(); }

  template <class T>
  static void reflect(T& t) {
    t.field("left", &EnemyBullet3001_2::left).field("angle", &EnemyBullet3001_2::angle).field("postionvalue", &EnemyBullet3001_2::postionvalue);
    t.op("Go", &EnemyBullet3001_2::Go);
  }
};
