/*
 * Moves an enemy sideways in a random direction that is redrawn on a timer, and paces bursts of
 * shots. eliteBurstStep keeps its state in the caller's variables and calls wander itself while no
 * burst runs.
 */
#include "battle/enemies/elite_enemy.h"

#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EliteEnemy)

void EliteEnemy::startWander() { randomtime = engine().random().range(0.5f, 2.0f); }

void EliteEnemy::wander() {
  sb::Engine& eng = engine();
  waittime += eng.time().deltaTime;
  if (waittime > randomtime) {
    movedertion_x = static_cast<float>(enemy_kit::randomSign(eng.random()));
    randomtime = eng.random().range(0.5f, 2.0f);
    waittime = 0;
  }
  enemymove_x();
}

void EliteEnemy::enemymove_x() {
  const float step = speed * engine().time().deltaTime;
  sb::Transform& t = transform();
  t.translate({movedertion_x * step, 0, 0}, sb::Space::Self);
  if (t.position().x <= -move_x) t.translate({step, 0, 0}, sb::Space::Self);
  if (t.position().x >= move_x) t.translate({-step, 0, 0}, sb::Space::Self);
}

bool eliteBurstStep(EliteEnemy& e, double interval, int32_t mount, float& bulletTime, bool& buttleOK, int32_t& nowmount) {
  bulletTime += e.engine().time().deltaTime;
  bool shot = false;
  // With interval 0.2 and mount 3, the frame past 3 s only opens the burst; shots then fall due
  // about 0.2 s apart, and the third one switches back to wandering.
  if (bulletTime > 3) {
    buttleOK = true;
    bulletTime = 0;
  } else if (!buttleOK) {
    e.wander();
    return false;
  } else if (static_cast<double>(bulletTime) > interval) {
    shot = true;
    bulletTime = 0;
    nowmount += 1;
  }
  if (nowmount == mount) {
    buttleOK = false;
    nowmount = 0;
  }
  return shot;
}
