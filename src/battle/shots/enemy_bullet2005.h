#pragma once
// The fast shot of elite 2005: flies straight at where the ship was when it left.
#include "battle/shots/buttle.h"
#include "platform/math.h"

class EnemyBullet2005 : public buttle {
  SB_COMPONENT(EnemyBullet2005, buttle)
 public:
  sb::Vec3 postionvalue;

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &EnemyBullet2005::postionvalue);
  }
};
