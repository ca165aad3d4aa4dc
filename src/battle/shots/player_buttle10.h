#pragma once
// Lightning (system 10): jumps onto the nearest enemy when it starts, shows its strike and hurts
// every enemy it overlaps there, then fades after 0.3 s. With no enemy on screen it is removed
// at once, unseen.
#include "battle/shots/buttle.h"

class PlayerButtle10 : public buttle {
  SB_COMPONENT(PlayerButtle10, buttle)
 public:
  bool isCanDestory = false;
  float time_ = 0;

  static constexpr float kLifetime = 0.3f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("isCanDestory", &PlayerButtle10::isCanDestory).field("time_", &PlayerButtle10::time_);
  }
};

// The beam (system 11): a child of the ship switched on and off in cycles by the ship; hurts
// every enemy in it once per pulse of `costHpCD` seconds.
class PlayerButtle11 : public buttle {
  SB_COMPONENT(PlayerButtle11, buttle)
 public:
  float costHpCD = 0.3f;
  float time_ = 0;
  bool isCostHp = false;

  void Start() override;
  void Update() override {}
  void FixedUpdate() override;
  void OnTriggerEnter(sb::Collider2D&) override {}
  void OnTriggerStay(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("costHpCD", &PlayerButtle11::costHpCD).field("time_", &PlayerButtle11::time_).field("isCostHp", &PlayerButtle11::isCostHp);
  }
};
