/*
 * Flies straight shots along their own up axis and turns trigger contacts into damage. Each frame
 * a shot moves and is tested against a fixed play rectangle; on contact, the player flag decides
 * which tag it can hurt. Removal goes through projectile::removable and may still be pending when
 * another contact arrives, so both contact handlers test destroyPending before doing damage.
 */
#include "projectiles/buttle.h"

#include "platform/engine.h"
#include "player/battle_links.h"
#include "player/player.h"
#include "projectiles/projectile_common.h"

SB_DEFINE_COMPONENT(buttle)
SB_DEFINE_COMPONENT(angle_buttle)

bool buttle::buttlelimit() {
  // The comparisons are strict: x = 3 or y = 4.5 still counts as inside, x = 3.01 does not.
  const sb::Vec3 p = transform().position();
  if (p.x < -3 || p.x > 3 || p.y > 4.5f || p.y < -4.5f) {
    engine().destroy(&projectile::removable(gameObject()));
    return true;
  }
  return false;
}

void buttle::Update() {
  transform().translate({0, speed * engine().time().deltaTime, 0}, sb::Space::Self);
  buttlelimit();
}

void buttle::OnTriggerEnter(sb::Collider2D& other) {
  sb::GameObject& self = projectile::removable(gameObject());
  if (self.destroyPending()) return;  // already used up on an earlier contact
  sb::GameObject* obj = battle_links::contactObject(other);
  if (!obj) return;
  if (!player && obj->compareTag("player")) {
    // The shot is used up even when no Player is found behind the hit box.
    if (Player* ship = battle_links::playerOfHitBox(*obj)) ship->Playerdamage(transform().position(), buttlePower);
    engine().destroy(&self);
  } else if (player && obj->compareTag("enemy")) {
    battle_links::hitEnemy(*obj, transform().position(), buttlePower);
    engine().destroy(&self);
  }
}

void angle_buttle::Update() {
  if (buttlelimit()) return;
  transform().translate({0, speed * engine().time().deltaTime, 0}, sb::Space::Self);
  // The rotation is set once, after the first move, so that step still follows the spawn
  // orientation. With agnel 15 and L at -1 it becomes -15.
  if (!turn) {
    transform().setRotation(agnel * static_cast<float>(L));
    turn = true;
  }
}

void angle_buttle::OnTriggerEnter(sb::Collider2D& other) {
  sb::GameObject& self = projectile::removable(gameObject());
  if (self.destroyPending()) return;
  sb::GameObject* obj = battle_links::contactObject(other);
  if (!obj) return;
  if (!player && obj->compareTag("Dun")) {
    engine().destroy(&self);  // the shield stops enemy shots of this kind
  } else if (!player && obj->compareTag("player")) {
    if (Player* ship = battle_links::playerOfHitBox(*obj)) ship->Playerdamage(transform().position(), buttlePower);
    engine().destroy(&self);
  } else if (player && obj->compareTag("enemy")) {
    battle_links::hitEnemy(*obj, transform().position(), buttlePower);
    if (equipAttr(3) != 0) {
      // The first enemy contact brings count to 1 and the shot flies on; the second brings it to 2
      // and removes it. Both deal damage.
      count += 1;
      if (count >= 2) engine().destroy(&self);  // passes through its first enemy only
    } else {
      engine().destroy(&self);
    }
  }
}
