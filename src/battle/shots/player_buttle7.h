#pragma once
// The missile (system 7): pushed upward once at launch, explodes on the first enemy it touches
// into a blast of scale `area` that hurts every enemy it overlaps once and fades after 0.3 s.
#include "battle/shots/buttle.h"

class PlayerButtle7 : public buttle {
  SB_COMPONENT(PlayerButtle7, buttle)
 public:
  float postionvalue_x = 0, postionvalue_y = 0, postionvalue_z = 0;
  float area = 1;
  float boomPower = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static constexpr float kPush = 300;
  static constexpr const char* kBlast = "PlayerBullet/PlayerBullet7_2";

  // At spawn: the push (0, 300) on the copy's rigid body.
  void Go();
  // The explosion: the missile goes, its blast appears where it was.
  void ButtleDestory();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("postionvalue_x", &PlayerButtle7::postionvalue_x)
        .field("postionvalue_y", &PlayerButtle7::postionvalue_y)
        .field("postionvalue_z", &PlayerButtle7::postionvalue_z)
        .field("area", &PlayerButtle7::area)
        .field("boomPower", &PlayerButtle7::boomPower)
        .field("minX", &PlayerButtle7::minX)
        .field("maxX", &PlayerButtle7::maxX)
        .field("minY", &PlayerButtle7::minY)
        .field("maxY", &PlayerButtle7::maxY);
    t.op("Go", &PlayerButtle7::Go).op("ButtleDestory", &PlayerButtle7::ButtleDestory);
  }
};

// The missile's blast.
class PlayerButtle7_2 : public buttle {
  SB_COMPONENT(PlayerButtle7_2, buttle)
 public:
  float time_ = 0;
  static constexpr float kLifetime = 0.3f;

  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("time_", &PlayerButtle7_2::time_);
  }
};
