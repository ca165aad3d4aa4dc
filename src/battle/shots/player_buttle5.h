#pragma once
// Pulsed areas around the ship: the force field (system 5) and the attack ships' fire
// (system 6). Each hurts every enemy inside it once per pulse of `buttleSpeed` seconds.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

class PlayerButtle5 : public sb::Component {
  SB_COMPONENT(PlayerButtle5, sb::Component)
 public:
  float buttlePower = 5;
  float buttleSpeed = 1;
  bool player = true;
  float time_ = 0;
  bool isCostHp = false;

  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("buttlePower", &PlayerButtle5::buttlePower)
        .field("buttleSpeed", &PlayerButtle5::buttleSpeed)
        .field("player", &PlayerButtle5::player)
        .field("time_", &PlayerButtle5::time_)
        .field("isCostHp", &PlayerButtle5::isCostHp);
  }
};

// An attack ship's fire: as the field, its interval shortened by equipment on its first frame.
class PlayerButtle6 : public sb::Component {
  SB_COMPONENT(PlayerButtle6, sb::Component)
 public:
  float buttlePower = 5;
  float buttleSpeed = 1;
  bool player = true;
  float time_ = 0;
  bool isCostHp = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("buttlePower", &PlayerButtle6::buttlePower)
        .field("buttleSpeed", &PlayerButtle6::buttleSpeed)
        .field("player", &PlayerButtle6::player)
        .field("time_", &PlayerButtle6::time_)
        .field("isCostHp", &PlayerButtle6::isCostHp);
  }
};
