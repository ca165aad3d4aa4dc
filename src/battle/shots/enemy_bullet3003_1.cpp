/*
 * Runs two independent timers: one for the sweep, one for arming the damage. Refresh() starts a
 * sweep, Update() turns the pivot and hides it at the end, and OnTriggerStay() spends the armed
 * state on the ship.
 */
#include "battle/shots/enemy_bullet3003_1.h"

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EnemyBullet3003_1)

sb::GameObject& EnemyBullet3003_1::pivot() {
  sb::GameObject* p = gameObject().parent();
  return p ? *p : gameObject();
}

void EnemyBullet3003_1::Refresh() {
  sb::Engine& eng = engine();
  num = enemy_kit::randomSign(eng.random());
  sb::GameObject& pv = pivot();
  postionvalue = enemy_kit::aimAt(eng.firstOfType<Player>(), pv.transform().position());
  pv.transform().setRotation(enemy_kit::downRotation(postionvalue));
  pv.setActive(true);
  moveTime = 0;
  isMove = true;
}

void EnemyBullet3003_1::Update() {
  const float dt = engine().time().deltaTime;
  // Time counts only while disarmed, so after a hit a full kRearm must pass again. The beam also
  // starts disarmed.
  if (!isCostHp) {
    time += dt;
    if (time > kRearm) {
      isCostHp = true;
      time = 0;
    }
  }
  if (!isMove) return;
  moveTime += dt;
  sb::GameObject& pv = pivot();
  // Over the 2 s sweep this adds up to about 20 degrees, starting at the aimed direction and
  // moving to one side.
  pv.transform().rotate(static_cast<float>(num) * kDegreesPerSecond * dt);
  if (moveTime > kSweep) {
    isMove = false;
    moveTime = 0;
    pv.setActive(false);
    if (sb::GameObject* boss = pv.parent()) battle_port::bossBeamSwept(*boss);
  }
}

void EnemyBullet3003_1::OnTriggerStay(sb::Collider2D& other) {
  if (player || !isCostHp) return;
  sb::GameObject* obj = battle_port::contactObject(other);
  if (!obj || !obj->compareTag("player")) return;
  if (Player* ship = battle_port::playerOfHitBox(*obj)) {
    ship->Playerdamage(transform().position(), buttlePower);
    // Disarms only when a ship was really found, so other contacts don't use up the pulse.
    isCostHp = false;
  }
}
