#pragma once
// GZ_enemy: the spinning diver of the scene spawner. It drifts sideways for 0.2 s, then locks the
// ship's position, slides until it is above that point and falls straight, spinning for its first
// second. It dies with the base rewards and leaves at the base screen limit.
#include "battle/enemies/enemy.h"

class GZ_enemy : public Enemy {
  SB_COMPONENT(GZ_enemy, Enemy)
 public:
  float waittime = 0;       // seconds alive
  sb::Vec3 postion;         // the locked target (zero until locked)
  bool Qpostion = false;    // target locked
  int32_t left_right = 1;   // sideways sign
  int32_t jiaodu = -90;     // spin, degrees per second

  static constexpr float kDriftTime = 0.2f;  // sideways only, before the lock
  static constexpr float kSpinTime = 1.0f;   // spins while alive no longer than this
  static constexpr float kAligned = 0.2f;    // |x - target x| below this: no more sideways slide

  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("waittime", &GZ_enemy::waittime)
        .field("postion", &GZ_enemy::postion)
        .field("Qpostion", &GZ_enemy::Qpostion)
        .field("left_right", &GZ_enemy::left_right)
        .field("jiaodu", &GZ_enemy::jiaodu);
  }
};
