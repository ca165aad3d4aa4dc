/*
 * Sorts each contact into enemy or enemy shot, and counts it on the ship before dealing damage or
 * removing the shot.
 */
#include "projectiles/player_buttle2.h"

#include "platform/engine.h"
#include "player/battle_links.h"
#include "player/player.h"
#include "projectiles/shot_kernel.h"

SB_DEFINE_COMPONENT(PlayerButtle2)

Player* PlayerButtle2::ship() {
  // The ship is looked up only while the cached reference is empty.
  if (Player* p = ship_.get()) return p;
  ship_ = battle_links::ship(engine(), gameObject());
  return ship_.get();
}

void PlayerButtle2::OnTriggerEnter(sb::Collider2D& other) {
  if (!player) return;
  sb::GameObject* obj = battle_links::contactObject(other);
  if (!obj) return;
  switch (shot::classify(*obj, player)) {
    case shot::Hit::Enemy:
      // Without a ship the enemy is still hurt; the hit just goes uncounted.
      if (Player* p = ship()) p->Buttle2HitTimes += 1;
      shot::deliver(*obj, shot::Hit::Enemy, transform().position(), buttlePower);
      break;
    case shot::Hit::EnemyShot:
      if (shot::used(*obj)) return;  // already eaten by another satellite this step
      if (Player* p = ship()) p->Buttle2HitTimes += 1;
      shot::remove(*obj);
      break;
    default:
      break;
  }
}
