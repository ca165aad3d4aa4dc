/*
 * Flies one shell and settles its contact with the ship. Start() stores the screen box that
 * Update() tests after each move. Every removal acts on the object that projectile::removable()
 * gives, so the pending check in OnTriggerEnter() also notices a removal made by Update().
 */
#include "battle/shots/enemy_bullet3002_1.h"

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/projectile_common.h"
#include "battle/shots/screen_box.h"
#include "platform/engine.h"

SB_DEFINE_COMPONENT(EnemyBullet3002_1)

void EnemyBullet3002_1::Start() {
  const ScreenBox b = ScreenBox::of(engine());
  minX = b.minX, maxX = b.maxX, minY = b.minY, maxY = b.maxY;
}

void EnemyBullet3002_1::Update() {
  // The direction is in the shell's own axes, so its rotation turns the course. Until isCanGo is
  // set the shell stays put, yet the bounds test below still runs.
  if (isCanGo) transform().translate(postionvalue * (speed * engine().time().deltaTime), sb::Space::Self);
  const sb::Vec3 p = transform().position();
  if (p.x < minX || p.x > maxX || p.y > maxY || p.y < minY) engine().destroy(&projectile::removable(gameObject()));
}

void EnemyBullet3002_1::OnTriggerEnter(sb::Collider2D& other) {
  if (player) return;
  sb::GameObject& self = projectile::removable(gameObject());
  if (self.destroyPending()) return;  // already stopped by the shield or the ship this step
  sb::GameObject* obj = battle_port::contactObject(other);
  if (!obj) return;
  if (obj->compareTag("Dun")) {
    engine().destroy(&self);  // the shield stays
  } else if (obj->compareTag("player")) {
    if (Player* ship = battle_port::playerOfHitBox(*obj)) ship->Playerdamage(transform().position(), buttlePower);
    engine().destroy(&self);
  }
}
