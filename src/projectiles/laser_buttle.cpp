/*
 * Damages whatever stays inside a beam again and again, in pulses. FixedUpdate hands the timer and
 * isCostHp to DamagePulse, and OnTriggerStay deals damage only while that flag is set.
 */
#include "projectiles/laser_buttle.h"

#include "platform/engine.h"
#include "player/battle_links.h"
#include "player/player.h"
#include "projectiles/damage_pulse.h"

SB_DEFINE_COMPONENT(Laser_buttle)

// The pulse runs on the physics clock, so every pulse covers exactly one physics step.
void Laser_buttle::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, kInterval, DamagePulse::kLaserWindow);
}

void Laser_buttle::OnTriggerStay(sb::Collider2D& other) {
  // Stay callbacks repeat for as long as the contact lasts; without this gate every one of them
  // would cost health.
  if (!isCostHp) return;
  sb::GameObject* obj = battle_links::contactObject(other);
  if (!obj) return;
  if (!player && obj->compareTag("player")) {
    if (Player* ship = battle_links::playerOfHitBox(*obj)) ship->Playerdamage(transform().position(), buttlePower);
  } else if (player && obj->compareTag("enemy")) {
    battle_links::hitEnemy(*obj, transform().position(), buttlePower);
  }
}
