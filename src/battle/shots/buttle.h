#pragma once
// The shared shot family. `player` says whose a shot is: a player shot hurts objects tagged
// "enemy", an enemy shot hurts the ship's hit box tagged "player" (the Player sits on its parent).
#include "platform/component.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

// A straight shot: flies along its own up and is removed at the first target it hits.
class buttle : public sb::Component {
  SB_COMPONENT(buttle, sb::Component)
 public:
  float speed = 8;  // world units per second
  float buttlePower = 5;
  bool player = true;

  // Removes the shot once it leaves the playfield (x outside [-3, 3], y outside [-4.5, 4.5]).
  // Returns true when it did.
  bool buttlelimit();

  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("speed", &buttle::speed).field("buttlePower", &buttle::buttlePower).field("player", &buttle::player);
    t.op("buttlelimit", &buttle::buttlelimit);
  }
};

// A shot that turns to `agnel` x `L` degrees after its first straight step (main gun shots,
// angled enemy shots). With equipment attribute 4 a player shot passes through its first enemy.
class angle_buttle : public buttle {
  SB_COMPONENT(angle_buttle, buttle)
 public:
  float time_ = 0;
  bool turn = false;
  int L = -1;
  float agnel = 10;
  int count = 0;

  void Update() override;
  void OnTriggerEnter(sb::Collider2D& other) override;

  template <class T>
  static void reflect(T& t) {
    t.field("time_", &angle_buttle::time_)
        .field("turn", &angle_buttle::turn)
        .field("L", &angle_buttle::L)
        .field("agnel", &angle_buttle::agnel)
        .field("count", &angle_buttle::count);
  }
};
