#pragma once
// The poison cloud an enemy may leave at its death: drifts down and hurts every enemy it touches
// once per pulse until it leaves the screen.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

class PlayerButtle13 : public sb::Component {
  SB_COMPONENT(PlayerButtle13, sb::Component)
 public:
  float buttlePower = 5;
  float buttleSpeed = 0.5f;  // seconds between pulses
  bool player = true;
  float time_ = 0;
  bool isCostHp = false;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kFallSpeed = 0.486f;

  // Screen bounds in world units, from the main camera (or the default view without one).
  void CalculateScreenBounds();
  // Removes the cloud once it is outside the screen bounds; true when it did.
  bool buttlelimit();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("buttlePower", &PlayerButtle13::buttlePower)
        .field("buttleSpeed", &PlayerButtle13::buttleSpeed)
        .field("player", &PlayerButtle13::player)
        .field("time_", &PlayerButtle13::time_)
        .field("isCostHp", &PlayerButtle13::isCostHp)
        .field("minX", &PlayerButtle13::minX)
        .field("maxX", &PlayerButtle13::maxX)
        .field("minY", &PlayerButtle13::minY)
        .field("maxY", &PlayerButtle13::maxY);
    t.op("CalculateScreenBounds", &PlayerButtle13::CalculateScreenBounds).op("buttlelimit", &PlayerButtle13::buttlelimit);
  }
};
