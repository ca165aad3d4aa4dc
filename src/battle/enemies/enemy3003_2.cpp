/*
 * Flies the drone straight down and ends it in a ring of shots, either when it is destroyed or
 * when it hits the ship. Leaving the screen skips EnemyDestory, so that way out gives no reward
 * and no ring.
 */
#include "battle/enemies/enemy3003_2.h"

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

SB_DEFINE_COMPONENT(Enemy3003_2)

void Enemy3003_2::Update() {
  if (isDead()) return;
  transform().translate({0, -speed * engine().time().deltaTime, 0}, sb::Space::World);
  buttlelimit();  // the base limit: removed silently off screen
}

void Enemy3003_2::OnTriggerEnter(sb::Collider2D& other) {
  if (isDead()) return;
  sb::GameObject* o = battle_port::contactObject(other);
  if (!o || !o->compareTag("player")) return;
  Player* p = battle_port::playerOfHitBox(*o);
  if (!p) return;
  p->Playerdamage(transform().position(), atk);
  // Ramming takes the same death path, so it also pays experience and rolls for gold.
  EnemyDestory();
}

void Enemy3003_2::EnemyDestory() {
  // beginDeath lets a repeated call stop here, before rewards are paid twice.
  if (!beginDeath()) return;
  if (Player* p = findPlayer()) p->AddExp(static_cast<float>(exp));
  rollGold();
  destroyEffect(1);
  engine().destroy(&gameObject());
  const sb::Vec3 at = transform().position();
  if (enemy_kit::onShip(player.get(), at)) return;  // no unseen ring on top of the ship
  for (int k = 0; k < kShots; ++k)
    enemy_kit::fire(engine(), "EnemyBullet/EnemyBullet3003_2", at, 60.0f * static_cast<float>(k), 1, atk);
}
