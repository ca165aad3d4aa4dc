/*
 * Drops a projectile down the screen while it hurts enemies that stay in contact with it. Start
 * takes the screen limits, Update moves the object and removes it beyond them, and FixedUpdate
 * drives the isCostHp pulse that OnTriggerStay waits for.
 */
#include "projectiles/player_buttle13.h"

#include "platform/engine.h"
#include "player/battle_links.h"
#include "projectiles/damage_pulse.h"
#include "projectiles/projectile_common.h"

SB_DEFINE_COMPONENT(PlayerButtle13)

void PlayerButtle13::CalculateScreenBounds() {
  // One corner is mirrored about the origin: (2.8, 5) gives x from -2.8 to 2.8 and y from -5 to 5.
  const sb::Vec2 corner = battle_links::screenCornerWorld(engine());
  minX = -corner.x;
  maxX = corner.x;
  minY = -corner.y;
  maxY = corner.y;
}

bool PlayerButtle13::buttlelimit() {
  const sb::Vec3 p = transform().position();
  if (p.x < minX || p.x > maxX || p.y > maxY || p.y < minY) {
    engine().destroy(&projectile::removable(gameObject()));
    return true;
  }
  return false;
}

void PlayerButtle13::Start() { CalculateScreenBounds(); }

void PlayerButtle13::Update() {
  // World space keeps the fall vertical however the object is rotated.
  transform().translate({0, -kFallSpeed * engine().time().deltaTime, 0}, sb::Space::World);
  buttlelimit();
}

void PlayerButtle13::FixedUpdate() {
  DamagePulse::advance(time_, isCostHp, engine().time().deltaTime, buttleSpeed, DamagePulse::kWindow);
}

void PlayerButtle13::OnTriggerStay(sb::Collider2D& other) {
  if (!isCostHp || !player) return;
  sb::GameObject* obj = battle_links::contactObject(other);
  if (obj && obj->compareTag("enemy")) battle_links::hitEnemy(*obj, transform().position(), buttlePower);
}
