#pragma once
// The poison cloud an enemy may leave at its death: drifts down and hurts every enemy it touches
// once per pulse until it leaves the screen.
#include "battle/shots/pulsed_patch.h"
#include "platform/reflect.h"

class PlayerButtle13 : public PulsedPatch {
  SB_COMPONENT(PlayerButtle13, sb::Component)
 public:
  // Pulses every 0.5 s; only the object it sits on falls.
  PlayerButtle13() : PulsedPatch(0.5f, false) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, PlayerButtle13, buttlePower, buttleSpeed, player, time_, isCostHp, minX, maxX, minY, maxY);
    t.op("CalculateScreenBounds", &PlayerButtle13::CalculateScreenBounds).op("buttlelimit", &PlayerButtle13::buttlelimit);
  }
};
