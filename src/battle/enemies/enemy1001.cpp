#include "battle/enemies/enemy1001.h"

#include "battle/ship/player.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

SB_DEFINE_COMPONENT(Enemy1001)

void Enemy1001::Update() {
  moveDownPerSecond();
  buttlelimit();
}

void Enemy1001::buttlelimit() { wrapToTop(); }

void Enemy1001::EnemyDestory() { regularDeath(); }

void Enemy1001::OnTriggerEnter(sb::Collider2D& other) {
  if (isDead()) return;
  sb::GameObject& o = other.gameObject();
  if (!o.compareTag("player") || !o.parent()) return;
  Player* p = o.parent()->getComponent<Player>();
  if (!p) return;
  // The rammer hits the ship and dies with its rewards; the ship's attack may leave a cloud.
  // When the hit destroyed the ship, the end of the battle has already cleared the rammer away:
  // it pays nothing and leaves no cloud.
  p->Playerdamage(transform().position(), atk);
  const float cloudPower = 0.5f * p->bulletpower;
  EnemyDestory();
  if (isDead()) rollPoisonCloud("PlayerBullet/PlayerBullet13", cloudPower);
}
