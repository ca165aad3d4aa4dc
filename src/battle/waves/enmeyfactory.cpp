/*
 * Runs a spawner as a small state machine: each frame advances one timer, checks that the battle
 * has not ended and hands over to the handler of the current state. Turret batches alternate with
 * waits until the shared turret counter returns to zero, and the last batch leads to the boss.
 * Start must run first, since it saves the counters that newbosslaile later restores. Failed
 * template loads are logged and do not stop the cycle.
 */
#include "battle/waves/enmeyfactory.h"

#include <string>

#include "battle/core/port.h"
#include "battle/enemies/enemy.h"
#include "battle/hud/ui_plane.h"
#include "battle/waves/battle_setup.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"

SB_DEFINE_COMPONENT(Enmeyfactory)

namespace {
constexpr float kHalfWidth = 1.9f;  // spawn x range [-1.9, 1.9]
constexpr float kTopY = 4.5f;       // where spawned enemies enter
constexpr float kFirstY = 2.5f;     // the first-frame enemy
}  // namespace

void Enmeyfactory::Start() {
  hud_ = engine().findObjectOfType<UI_plane>(true);
  // Saved before any batch changes them, because the turret cycle counts ATlevelmount and
  // mounthave in place and a further boss needs the starting values again.
  jiluATmount = ATmount;
  jiluATlevelmount = ATlevelmount;
  jilumounthave = mounthave;
  // The boss number is held in shared static state, so it overwrites whatever an earlier battle
  // left there.
  Plane_Gameclass::ATenemyboss = bossmount;
  // Turrets of an earlier battle that ended with turrets alive must not hold this cycle back.
  Plane_Gameclass::ATenemymount = 0;

  if (enemytype.empty()) {
    sb::log("Enmeyfactory " + gameObject().name() + ": no enemy templates, no first-frame enemy");
    return;
  }
  const float x = engine().random().range(-kHalfWidth, kHalfWidth);
  if (sb::GameObject* first = spawn(enemytype[0], {x, kFirstY, 0}))
    if (Enemy* e = first->getComponent<Enemy>()) e->ObjID = kFirstEnemyObjID;
}

// The timer runs in every state and is not cleared on a state change. A wait of more than 4 s
// between batches therefore lets the next batch send its first turret at once.
void Enmeyfactory::Update() {
  time += engine().time().deltaTime;
  if (!battleRunning()) return;
  switch (statetype) {
    case enemy: break;
    case GZenemy: runTimedSpawn(); break;
    case ATenemy: runTurretBatch(); break;
    case Bossenemy: runBossWait(); break;
    case Nothing: runBetweenBatches(); break;
  }
}

// Spawns when the timer passes enemytime or when factoryOK was already set in the scene data. In
// the second case the timer is not reset, so with enemytime 5 one enemy comes on the first running
// frame and the next once the timer exceeds 5.
void Enmeyfactory::runTimedSpawn() {
  if (time > enemytime) {
    factoryOK = true;
    time = 0;
  } else if (!factoryOK) {
    return;
  }
  factoryOK = false;
  if (enemytype.empty()) return;
  // The index relies on the integer range leaving out its upper bound; the empty list was ruled
  // out just above.
  const sb::Prefab& pick = enemytype[engine().random().range(0, static_cast<int>(enemytype.size()))];
  // At the template's own position and rotation.
  try {
    engine().instantiateLocal(pick.path, nullptr);
  } catch (const std::exception& e) {
    sb::log("Enmeyfactory: " + pick.path + ": " + e.what());
  }
}

void Enmeyfactory::runTurretBatch() {
  if (time > kTurretInterval) {
    factoryOK = true;
    time = 0;
  } else if (!factoryOK) {
    return;
  }
  if (ATenemytype.empty()) {
    sb::log("Enmeyfactory " + gameObject().name() + ": no turret templates; the cycle stops");
    // The enemy state does nothing per frame, so this message is logged once and not on every
    // frame.
    statetype = enemy;
    return;
  }
  const sb::Prefab& pick = ATenemytype[engine().random().range(0, static_cast<int>(ATenemytype.size()))];
  const float x = engine().random().range(-kHalfWidth, kHalfWidth);
  spawn(pick, {x, kTopY, 0});
  mounthave += 1;
  factoryOK = false;
  Plane_Gameclass::ATenemymount += 1;
  // With ATmount 3 and ATlevelmount 3, the batches leave ATlevelmount at 2, 1, 0 and -1. The
  // fourth batch thus moves on to the boss, after 12 turrets in all.
  if (mounthave == ATmount) {
    ATlevelmount -= 1;
    statetype = ATlevelmount < 0 ? Bossenemy : Nothing;
  }
}

void Enmeyfactory::runBossWait() {
  if (time > kTurretInterval) {
    factoryOK = true;
    time = 0;
  }
  if (Plane_Gameclass::ATenemymount > 0 || ATlevelmount > 0) return;
  playBossVoice();
  chuxianboss();
  // Leaving the state at once keeps the boss from being sent again on the next frame.
  statetype = Nothing;
}

void Enmeyfactory::runBetweenBatches() {
  // After the boss ATlevelmount is -1, which holds the spawner here until newbosslaile restores a
  // value of zero or more.
  if (ATlevelmount < 0 || Plane_Gameclass::ATenemymount != 0) return;
  mounthave = 0;
  statetype = ATenemy;
}

// The voice plays through the audio source on the battle setup object. Without that object or
// source the boss still comes, silently.
void Enmeyfactory::playBossVoice() {
  const initMain_level* setup = engine().findObjectOfType<initMain_level>();
  sb::AudioSource* voice = setup ? setup->gameObject().getComponent<sb::AudioSource>() : nullptr;
  if (!voice) return;
  voice->clip = bossvioce;
  voice->Play();
}

void Enmeyfactory::GenerateEnemy(int id) {
  const float x = engine().random().range(-kHalfWidth, kHalfWidth);
  spawn(sb::Prefab{"Enemy/" + std::to_string(id)}, {x, kTopY, 0});
}

// Side 1 is the right corner, with x 1.9, icon angle -45 and drift sign 1; side 0 mirrors all
// three. The sign is set through reflection, so this code needs no knowledge of the concrete enemy
// class.
void Enmeyfactory::GenerateEnemy1002() {
  if (enemytype.empty()) return;
  const int side = engine().random().range(0, 2);
  sb::GameObject* obj = spawn(enemytype[0], {side == 1 ? kHalfWidth : -kHalfWidth, kTopY, 0});
  if (!obj) return;
  if (sb::GameObject* icon = obj->findChild("icon")) icon->transform().localRotation = side == 1 ? -45.0f : 45.0f;
  // The drift sign of the diagonal diver, where the template's kind has one.
  if (Enemy* e = obj->getComponent<Enemy>())
    if (const sb::FieldInfo* num = e->type().findField("num")) num->set(*e, side == 1 ? 1 : -1, sb::LoadContext{&engine(), {}});
}

// Leaves statetype alone: the spawner is already waiting in Nothing, and the restored counters let
// runBetweenBatches start the turrets again.
void Enmeyfactory::newbosslaile() {
  ATmount = jiluATmount;
  ATlevelmount = jiluATlevelmount;
  mounthave = jilumounthave;
  Plane_Gameclass::ATenemymount = 0;
}

void Enmeyfactory::chuxianboss() {
  sb::log(std::to_string(Plane_Gameclass::ATenemyboss));
  // Boss numbers count from 1, so boss 1 is element 0, and a number of 0 or beyond the list sends
  // no boss.
  const int index = Plane_Gameclass::ATenemyboss - 1;
  if (index < 0 || index >= static_cast<int>(Bossenemytype.size())) {
    sb::log("Enmeyfactory " + gameObject().name() + ": no boss template for boss " +
            std::to_string(Plane_Gameclass::ATenemyboss) + " (" + std::to_string(Bossenemytype.size()) + " listed)");
    return;
  }
  spawn(Bossenemytype[static_cast<size_t>(index)], {0, kTopY, 0});
}

bool Enmeyfactory::battleRunning() {
  const UI_plane* hud = hud_.get();
  return !hud || !hud->ended();
}

// Turns a failed load into a log line and a null result, which callers must check before using the
// object.
sb::GameObject* Enmeyfactory::spawn(const sb::Prefab& prefab, sb::Vec3 at) {
  try {
    return engine().instantiate(prefab.path, at, 0);
  } catch (const std::exception& e) {
    sb::log("Enmeyfactory: " + prefab.path + ": " + e.what());
    return nullptr;
  }
}
