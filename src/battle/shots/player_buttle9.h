#pragma once
// Slow pulsed patches that drift down the screen: the vortex (system 9), which lives until it
// leaves the screen, and the fire patch of the fire trail, which also burns out after 1 s.
#include "battle/shots/pulsed_patch.h"
#include "platform/reflect.h"

class PlayerButtle9 : public PulsedPatch {
  SB_COMPONENT(PlayerButtle9, sb::Component)
 public:
  PlayerButtle9() : PulsedPatch(1, true) {}

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, PlayerButtle9, buttlePower, buttleSpeed, player, time_, isCostHp, minX, maxX, minY, maxY);
    t.op("CalculateScreenBounds", &PlayerButtle9::CalculateScreenBounds).op("buttlelimit", &PlayerButtle9::buttlelimit);
  }
};

class PlayerButtle12 : public PulsedPatch {
  SB_COMPONENT(PlayerButtle12, sb::Component)
 public:
  float stayTime = 0;  // seconds since it was laid

  static constexpr float kLifetime = 1;

  PlayerButtle12() : PulsedPatch(0.5f, true) {}
  // Falls, burns out after kLifetime, leaves once off the screen.
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, PlayerButtle12, buttlePower, buttleSpeed, player, time_, stayTime, isCostHp, minX, maxX, minY, maxY);
    t.op("CalculateScreenBounds", &PlayerButtle12::CalculateScreenBounds).op("buttlelimit", &PlayerButtle12::buttlelimit);
  }
};
