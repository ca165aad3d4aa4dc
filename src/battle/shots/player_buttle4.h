#pragma once
// The seeker ball (system 4): flies to the nearest enemy and stays on it, hurting whatever it
// touches once per pulse; when its target is gone (or it lands right on it) it goes on to the
// nearest other enemy. Gone after 5 s plus the ship's weapon duration, when it leaves the
// playfield, or when no other enemy is left to seek.
#include <cstdint>

#include "battle/shots/buttle.h"
#include "platform/handle.h"

class Player;

class PlayerButtle4 : public buttle {
  SB_COMPONENT(PlayerButtle4, buttle)
 public:
  sb::Vec3 postionvalue;  // direction of flight
  sb::ObjRef enemy;       // current target
  float costHpCD = 1;     // seconds between damage pulses
  sb::Ref<Player> Player_;
  float stayTime = 0;
  bool isCostHp = false;
  float time_ = 0;
  bool isMove = false;

  static constexpr float kLifetime = 5;
  static constexpr float kArrival = 0.01f;

  // Steers: toward the target while flying; on arrival (or when the target is gone) picks the
  // nearest other enemy, or removes the ball when there is none.
  void Go();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(sb::Collider2D& other) override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue", &PlayerButtle4::postionvalue)
        .field("enemy", &PlayerButtle4::enemy)
        .field("costHpCD", &PlayerButtle4::costHpCD)
        .field("stayTime", &PlayerButtle4::stayTime)
        .field("isCostHp", &PlayerButtle4::isCostHp)
        .field("time_", &PlayerButtle4::time_)
        .field("isMove", &PlayerButtle4::isMove);
    t.op("Go", &PlayerButtle4::Go);
  }
};
