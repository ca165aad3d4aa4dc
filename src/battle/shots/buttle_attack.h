#pragma once
// An aimed enemy shot: Go() pushes it once through its rigid body towards the ship, turned by
// `angle` x `left` degrees; afterwards only the playfield limit runs.
#include "battle/shots/buttle.h"
#include "platform/math.h"

class buttle_attack : public buttle {
  SB_COMPONENT(buttle_attack, buttle)
 public:
  int32_t left = 0;
  float angle = 0;
  sb::Vec3 postionvalue;

  static constexpr float kPush = 100;

  void Go();
  void Update() override { buttlelimit(); }

  template <class T>
  static void reflect(T& t) {
    t.field("left", &buttle_attack::left).field("angle", &buttle_attack::angle).field("postionvalue", &buttle_attack::postionvalue);
    t.op("Go", &buttle_attack::Go);
  }
};

// Pushes the rigid body of a shot (on the object itself, its child "butlle" or its parent).
void pushShot(sb::GameObject& shot, sb::Vec2 force);
