#pragma once
// The wander of the elites and bosses: they hover where they entered and drift sideways,
// changing direction every 0.5 to 2 seconds, never beyond x = +-move_x.
#include "battle/enemies/enemy.h"

class EliteEnemy : public Enemy {
  SB_COMPONENT(EliteEnemy, Enemy)
 public:
  float waittime = 0;
  float movedertion_x = 0;  // -1 left, +1 right
  float move_x = 1.24f;     // the sides of the wander
  float randomtime = 0;     // seconds until the next change of direction

  // First frame: the first change of direction comes within 0.5 to 2 s.
  void startWander();
  // One frame of the wander.
  void wander();
  // The sideways step, reading the position afresh before each of its three moves.
  void enemymove_x();

  template <class T>
  static void reflect(T& t) {
    t.field("waittime", &EliteEnemy::waittime)
        .field("movedertion_x", &EliteEnemy::movedertion_x)
        .field("move_x", &EliteEnemy::move_x)
        .field("randomtime", &EliteEnemy::randomtime);
  }
};

// The standing bursts of 2004 and 2005: 3 s of wandering, then `mount` shots `interval` seconds
// apart while holding still. Returns true when a shot is due this frame (the caller fires it);
// wanders by itself when no burst is under way.
bool eliteBurstStep(EliteEnemy& e, double interval, int32_t mount, float& bulletTime, bool& buttleOK, int32_t& nowmount);
