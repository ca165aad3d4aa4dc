/*
 * Moves turrets and settles their deaths. Update picks the movement by planetype, and mode 1 turns
 * into the wander of mode 2 after half a second. The wander itself is a free function that works
 * on the caller's fields, so other components can use it too. A death first has to pass
 * beginDeath, then takes the boss or the turret branch, and these lower different counters in
 * Plane_Gameclass.
 */
#include "battle/enemies/at_enemy.h"

#include <vector>

#include "battle/core/port.h"
#include "battle/enemies/boss_life_bar.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"

SB_DEFINE_COMPONENT(AT_enemy)

float randomSign(sb::Engine& engine) { return engine.random().range(-10, 10) >= 0 ? 1.0f : -1.0f; }

// WanderState is passed by value but holds references, so the new timer, direction and axis land
// in the caller's own fields.
void wanderStep(sb::Engine& engine, sb::Transform& t, WanderState s, const WanderBounds& b) {
  if (s.waittime > s.randomtime) {
    s.movedertion_x = randomSign(engine);
    s.movedertion_y = randomSign(engine);
    s.randomtime = engine.random().range(0.5f, 2.0f);
    s.waittime = 0;
    // The integer range leaves out its upper end, giving -1, 0 or 1, the three cases tested below.
    s.movetype = static_cast<float>(engine.random().range(-1, 2));
  }
  // Each stage reads the position afresh; the steps are per frame, not per second.
  auto horizontal = [&] {
    t.translate({b.step * s.movedertion_x, 0, 0});
    // Pushes back by one step instead of clamping: with step 0.02 and move_x 1.24, an x that went
    // from 1.23 to 1.25 returns to 1.23.
    if (t.position().x <= -b.move_x) t.translate({b.step, 0, 0});
    if (t.position().x >= b.move_x) t.translate({-b.step, 0, 0});
  };
  auto vertical = [&] {
    t.translate({0, b.step * s.movedertion_y, 0});
    if (t.position().y <= b.move_y_down) t.translate({0, b.step, 0});
    if (t.position().y >= b.move_y_up) t.translate({0, -b.step, 0});
  };
  if (s.movetype == -1) {
    horizontal();
  } else if (s.movetype == 0) {
    horizontal();
    vertical();
  } else if (s.movetype == 1) {
    vertical();
  }
}

void AT_enemy::Start() {
  Enemy::Start();
  // The first wander decision waits for this delay; until then the default direction signs of 0
  // add no movement.
  randomtime = engine().random().range(0.5f, 2.0f);
  // The turret boss has the boss life bar (and its warning) as the level bosses do.
  if (BOSSYES)
    if (BossLifeBar* bar = engine().firstOfType<BossLifeBar>(true)) bar->Show(this);
}

void AT_enemy::Update() {
  sb::Engine& eng = engine();
  waittime += eng.time().deltaTime;
  // Per-frame steps: a paused battle (time scale 0) holds the turret still.
  if (eng.time().timeScale == 0) return;
  switch (planetype) {
    case 2:
      wander();
      break;
    case 1:
      transform().translate({0, -speed, 0});
      if (waittime > 0.5f) {
        waittime = 0;
        planetype = 2;
      }
      break;
    case 0:
      // Descends along world y whatever the turret's rotation, and may end up to one step below
      // the floor.
      if (transform().position().y > move_y_down) transform().translate({0, -speed, 0}, sb::Space::World);
      break;
    default:
      break;
  }
}

void AT_enemy::wander() {
  wanderStep(engine(), transform(), {waittime, randomtime, movedertion_x, movedertion_y, movetype},
             {hengspeed, move_x, move_y_up, move_y_down});
}

void AT_enemy::EnemyDestory() {
  if (!beginDeath()) return;
  sb::Engine& eng = engine();
  eng.instantiate("Hited/Destoryed", transform().position(), 0);
  if (BOSSYES)
    bossDeath();
  else
    turretDeath();
  eng.destroy(&gameObject());
}

void AT_enemy::bossDeath() {
  sb::Engine& eng = engine();
  sb::log("GameWin");
  battle_port::playSetupVoice(eng, normalvioce);
  sb::Component* hud = battle_port::hud(eng, true);
  // A boss that dies after the battle was decided changes nothing (no second win, no new cycle).
  if (battle_port::ended(hud)) return;
  // With two bosses left the count drops to 1 and the next cycle starts; with one left it drops to
  // 0 and the battle is won.
  if (Plane_Gameclass::ATenemyboss > 0) Plane_Gameclass::ATenemyboss -= 1;
  if (Plane_Gameclass::ATenemyboss <= 0) {
    battle_port::gameWin(hud);
    return;
  }
  battle_port::startNextBossCycle(eng);
}

void AT_enemy::turretDeath() {
  sb::Engine& eng = engine();
  const sb::Vec3 at = transform().position();
  for (int i = 0; i < moneymount; ++i) {
    const float x = eng.random().range(-1.0f, 1.0f);
    const float y = eng.random().range(-1.0f, 1.0f);
    eng.instantiate("BOX/BOX_addmoney", {at.x + x, at.y + y, at.z}, 0);
  }
  const char* box = nullptr;
  // Three of the ten integers 0 to 9 pick a box; the other seven drop none.
  switch (eng.random().range(0, 10)) {
    case 3: box = "BOX/BOX_addMaxButtle"; break;
    case 2: box = "BOX/BOX_addButtle"; break;
    case 1: box = "BOX/BOX_addjinyan"; break;
    default: break;
  }
  if (box) {
    const float x = eng.random().range(-0.5f, 0.5f);
    const float y = eng.random().range(-0.5f, 0.5f);
    eng.instantiate(box, {at.x + x, at.y + y, at.z}, 0);
  }
  // The check keeps the count from going negative when a turret dies that was not counted in.
  if (Plane_Gameclass::ATenemymount > 0) Plane_Gameclass::ATenemymount -= 1;
}
