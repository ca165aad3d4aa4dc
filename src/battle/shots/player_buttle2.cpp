/*
 * Sorts each contact into enemy or enemy shot, and charges it to the ship's hit counter before
 * damaging or removing it. Without a ship the contact still takes effect but isn't counted.
 */
#include "battle/shots/player_buttle2.h"

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/shot_kernel.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(PlayerButtle2)

Player* PlayerButtle2::ship() {
  if (Player* p = ship_.get()) return p;
  ship_ = battle_port::ship(engine(), gameObject());
  return ship_.get();
}

void PlayerButtle2::OnTriggerEnter(sb::Collider2D& other) {
  if (!player) return;
  sb::GameObject* obj = battle_port::contactObject(other);
  if (!obj) return;
  switch (shot::classify(*obj, player)) {
    case shot::Hit::Enemy:
      if (Player* p = ship()) p->Buttle2HitTimes += 1;
      shot::deliver(*obj, shot::Hit::Enemy, transform().position(), buttlePower);
      break;
    case shot::Hit::EnemyShot:
      // Tested before counting, so one shot touched by two satellites costs a single hit.
      if (shot::used(*obj)) return;  // already eaten by another satellite this step
      if (Player* p = ship()) p->Buttle2HitTimes += 1;
      shot::remove(*obj);
      break;
    default:
      break;
  }
}
