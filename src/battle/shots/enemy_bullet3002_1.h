#pragma once
// A shell of boss 3002's formation: waits until the whole formation exists, then flies along
// its direction until it leaves the screen; the ship's shield stops it without being used up.
#include "battle/shots/buttle.h"
#include "platform/math.h"

class EnemyBullet3002_1 : public buttle {
  SB_COMPONENT(EnemyBullet3002_1, buttle)
 public:
  bool isCanGo = false;
  sb::Vec3 postionvalue;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("isCanGo", &EnemyBullet3002_1::isCanGo)
        .field("postionvalue", &EnemyBullet3002_1::postionvalue)
        .field("minX", &EnemyBullet3002_1::minX)
        .field("maxX", &EnemyBullet3002_1::maxX)
        .field("minY", &EnemyBullet3002_1::minY)
        .field("maxY", &EnemyBullet3002_1::maxY);
  }
};
