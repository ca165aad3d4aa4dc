#pragma once
// Slow pulsed patches that drift down the screen: the vortex (system 9), which lives until it
// leaves the screen, and the fire patch of the fire trail, which also burns out after 1 s.
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

class PlayerButtle9 : public sb::Component {
  SB_COMPONENT(PlayerButtle9, sb::Component)
 public:
  float buttlePower = 5;
  float buttleSpeed = 1;  // seconds between damage pulses
  bool player = true;
  float time_ = 0;
  bool isCostHp = false;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kFallSpeed = 0.486f;

  void CalculateScreenBounds();
  bool buttlelimit();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, PlayerButtle9, buttlePower, buttleSpeed, player, time_, isCostHp, minX, maxX, minY, maxY);
    t.op("CalculateScreenBounds", &PlayerButtle9::CalculateScreenBounds).op("buttlelimit", &PlayerButtle9::buttlelimit);
  }
};

class PlayerButtle12 : public sb::Component {
  SB_COMPONENT(PlayerButtle12, sb::Component)
 public:
  float buttlePower = 5;
  float buttleSpeed = 0.5f;
  bool player = true;
  float time_ = 0;
  float stayTime = 0;
  bool isCostHp = false;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kFallSpeed = 0.486f;
  static constexpr float kLifetime = 1;

  void CalculateScreenBounds();
  bool buttlelimit();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    SB_FIELDS(t, PlayerButtle12, buttlePower, buttleSpeed, player, time_, stayTime, isCostHp, minX, maxX, minY,
        maxY);
    t.op("CalculateScreenBounds", &PlayerButtle12::CalculateScreenBounds).op("buttlelimit", &PlayerButtle12::buttlelimit);
  }
};
