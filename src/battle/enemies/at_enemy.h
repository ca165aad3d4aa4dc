#pragma once
// AT_enemy: the turret of the scene spawner's turret cycle (and, with BOSSYES, the turret boss).
// It wanders inside the upper field, counts itself out of Plane_Gameclass::ATenemymount when it
// dies and scatters money and supply boxes; a turret boss's death wins the battle when it was the
// last boss, or starts the next turret cycle of every waiting spawner.
#include "battle/enemies/enemy.h"
#include "platform/resources_types.h"

class AT_enemy : public Enemy {
  SB_COMPONENT(AT_enemy, Enemy)
 public:
  sb::ClipRef normalvioce;   // played when a turret boss dies
  float hengspeed = 0.02f;   // wander step per frame
  std::string viocestring;   // suffix of this turret's speech-bubble template "UIvoice/..."
  float waittime = 0;        // since the last wander decision (also the timer of mode 1)
  float movedertion_x = 0, movedertion_y = 0;  // wander direction signs
  float movetype = 0;        // -1 horizontal only, 0 both, 1 vertical only
  float move_x = 1.24f;      // x stays near [-move_x, move_x]
  float move_y_up = 4;       // upper wander bound
  float move_y_down = 1.24f; // lower wander bound, and the floor of mode 0
  float randomtime = 0;      // seconds until the next wander decision
  int32_t planetype = 2;     // 0 descend to the floor, 1 descend briefly then wander, 2 wander
  bool BOSSYES = false;      // a turret boss

  void Start() override;
  void Update() override;
  void buttlelimit() override {}  // turrets have no screen limit
  void EnemyDestory() override;

  template <class T>
  static void reflect(T& t) {
    t.field("normalvioce", &AT_enemy::normalvioce)
        .field("hengspeed", &AT_enemy::hengspeed)
        .field("viocestring", &AT_enemy::viocestring)
        .field("waittime", &AT_enemy::waittime)
        .field("movedertion_x", &AT_enemy::movedertion_x)
        .field("movedertion_y", &AT_enemy::movedertion_y)
        .field("movetype", &AT_enemy::movetype)
        .field("move_x", &AT_enemy::move_x)
        .field("move_y_up", &AT_enemy::move_y_up)
        .field("move_y_down", &AT_enemy::move_y_down)
        .field("randomtime", &AT_enemy::randomtime)
        .field("planetype", &AT_enemy::planetype)
        .field("BOSSYES", &AT_enemy::BOSSYES);
  }

 private:
  void wander();
  void bossDeath();
  void turretDeath();
};

// The wander of turrets and supply boxes: a new direction, axis and duration every 0.5-2 s, then
// per-frame steps that bounce off the bounds. Shared by AT_enemy and box_movefree.
struct WanderState {
  float& waittime;
  float& randomtime;
  float& movedertion_x;
  float& movedertion_y;
  float& movetype;
};
struct WanderBounds {
  float step, move_x, move_y_up, move_y_down;
};
// A random direction sign: the sign of an integer from [-10, 10), 0 counting as +1.
float randomSign(sb::Engine& engine);
// One frame of the wander (decision when due, then the steps on the chosen axes).
void wanderStep(sb::Engine& engine, sb::Transform& t, WanderState s, const WanderBounds& b);
