/*
 * Declares two separate components with the same steps and mostly the same fields. Update uses the
 * bounds stored by Start, while OnTriggerStay depends on the isCostHp flag that FixedUpdate
 * maintains through DamagePulse. Neither class derives from the other, so a change to a shared
 * rule has to be made in both.
 */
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
  // Must be true for the patch to deal damage; when false, OnTriggerStay ignores every contact.
  bool player = true;
  // Pulse clock, handed to DamagePulse::advance together with isCostHp.
  float time_ = 0;
  bool isCostHp = false;
  // Screen edges in world units, taken once in Start; a later camera change is not followed.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  // World units per second, applied downward.
  static constexpr float kFallSpeed = 0.486f;

  void CalculateScreenBounds();
  // Removes the patch when it is outside the stored bounds and returns true if it did.
  bool buttlelimit();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    // Each field is paired with a string name; a new member stays unknown to the visitor until it
    // is listed here.
    t.field("buttlePower", &PlayerButtle9::buttlePower)
        .field("buttleSpeed", &PlayerButtle9::buttleSpeed)
        .field("player", &PlayerButtle9::player)
        .field("time_", &PlayerButtle9::time_)
        .field("isCostHp", &PlayerButtle9::isCostHp)
        .field("minX", &PlayerButtle9::minX)
        .field("maxX", &PlayerButtle9::maxX)
        .field("minY", &PlayerButtle9::minY)
        .field("maxY", &PlayerButtle9::maxY);
    t.op("CalculateScreenBounds", &PlayerButtle9::CalculateScreenBounds).op("buttlelimit", &PlayerButtle9::buttlelimit);
  }
};

// Same steps as PlayerButtle9, with a shorter default interval and a second way to end: Update
// removes it by age as well as by position.
class PlayerButtle12 : public sb::Component {
  SB_COMPONENT(PlayerButtle12, sb::Component)
 public:
  float buttlePower = 5;
  float buttleSpeed = 0.5f;
  bool player = true;
  float time_ = 0;
  // Age in seconds, kept apart from time_ because that one belongs to the damage pulse.
  float stayTime = 0;
  bool isCostHp = false;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kFallSpeed = 0.486f;
  // Seconds; the patch goes on the first frame whose stayTime is above this, not equal to it.
  static constexpr float kLifetime = 1;

  void CalculateScreenBounds();
  bool buttlelimit();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("buttlePower", &PlayerButtle12::buttlePower)
        .field("buttleSpeed", &PlayerButtle12::buttleSpeed)
        .field("player", &PlayerButtle12::player)
        .field("time_", &PlayerButtle12::time_)
        .field("stayTime", &PlayerButtle12::stayTime)
        .field("isCostHp", &PlayerButtle12::isCostHp)
        .field("minX", &PlayerButtle12::minX)
        .field("maxX", &PlayerButtle12::maxX)
        .field("minY", &PlayerButtle12::minY)
        .field("maxY", &PlayerButtle12::maxY);
    t.op("CalculateScreenBounds", &PlayerButtle12::CalculateScreenBounds).op("buttlelimit", &PlayerButtle12::buttlelimit);
  }
};
