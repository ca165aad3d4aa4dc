#pragma once
// The bouncing shot of elite 2002: flies at where the ship was, bounces off the screen edges and
// vanishes after 10 s (or at its hit).
#include "battle/shots/buttle.h"
#include "platform/math.h"

class EnemyBullet2002 : public buttle {
  SB_COMPONENT(EnemyBullet2002, buttle)
 public:
  sb::Vec3 postionvalue;
  float time = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kLife = 10;

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &EnemyBullet2002::postionvalue)
        .field("time", &EnemyBullet2002::time)
        .field("minX", &EnemyBullet2002::minX)
        .field("maxX", &EnemyBullet2002::maxX)
        .field("minY", &EnemyBullet2002::minY)
        .field("maxY", &EnemyBullet2002::maxY);
  }
};
