#pragma once
// A laser beam (main gun 1003, enemy lasers): hurts whatever it touches once per 0.5 s pulse and
// is never used up by a hit.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

class Laser_buttle : public sb::Component {
  SB_COMPONENT(Laser_buttle, sb::Component)
 public:
  float buttlePower = 5;
  bool player = true;
  float time_ = 0;
  bool isCostHp = false;

  static constexpr float kInterval = 0.5f;

  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("buttlePower", &Laser_buttle::buttlePower)
        .field("player", &Laser_buttle::player)
        .field("time_", &Laser_buttle::time_)
        .field("isCostHp", &Laser_buttle::isCostHp);
  }
};
