#pragma once
// The splitting shell of elite 2001: flies like a straight shot and after 2 s bursts into six
// shots 60 degrees apart, each with its power.
#include "battle/shots/buttle.h"

class EnemyBullet2001 : public buttle {
  SB_COMPONENT(EnemyBullet2001, buttle)
 public:
  float time = 0;

  static constexpr float kFuse = 2;
  static constexpr int kSplit = 6;

  void BulletDestory();
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("time", &EnemyBullet2001::time).op("BulletDestory", &EnemyBullet2001::BulletDestory);
  }
};
