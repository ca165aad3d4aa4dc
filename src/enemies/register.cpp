#include "enemies/blood.h"
#include "enemies/damage_item.h"
#include "enemies/enemy.h"
#include "enemies/enemy1001.h"
#include "game.h"

void registerEnemies(sb::Registry& r) {
  r.add<Enemy>();
  r.add<Enemy1001>();
  r.add<DamageItem>();
  r.add<HaHited>();
  r.add<SelfRotate>();
  r.add<Blood>();
}
