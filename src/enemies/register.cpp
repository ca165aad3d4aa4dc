/*
 * Fills a component registry with the enemy-side types: plain enemies, elites, bosses, turret
 * enemies, damage displays and pickups. gameRegistry() calls registerEnemies() once, while it
 * builds its static registry, and hands that registry out as const afterwards. A component left
 * out here therefore cannot be added later through that reference.
 */
#include "enemies/at_enemy.h"
#include "enemies/blood.h"
#include "enemies/boss.h"
#include "enemies/boss_life_bar.h"
#include "enemies/box_pickups.h"
#include "enemies/damage_item.h"
#include "enemies/damage_numbers.h"
#include "enemies/elite_enemy.h"
#include "enemies/enemy.h"
#include "enemies/enemy1001.h"
#include "enemies/enemy1002.h"
#include "enemies/enemy1003.h"
#include "enemies/enemy1004.h"
#include "enemies/enemy1005.h"
#include "enemies/enemy1006.h"
#include "enemies/enemy1008.h"
#include "enemies/enemy1009.h"
#include "enemies/enemy2001.h"
#include "enemies/enemy2002.h"
#include "enemies/enemy2003.h"
#include "enemies/enemy2004.h"
#include "enemies/enemy2005.h"
#include "enemies/enemy3001.h"
#include "enemies/enemy3002.h"
#include "enemies/enemy3003.h"
#include "enemies/enemy3003_2.h"
#include "enemies/gz_enemy.h"
#include "enemies/jg_enemy.h"
#include "enemies/voiceenemy.h"
#include "game.h"

// A new enemy component needs two edits: its header included above, because add<T>() takes the
// class itself as its template argument, and an add call below. The calls can be chained because
// add<T>() returns something that add can be called on again.
void registerEnemies(sb::Registry& r) {
  r.add<Enemy>();
  r.add<Enemy1001>();
  r.add<Enemy1002>().add<Enemy1003>().add<Enemy1004>().add<Enemy1005>().add<Enemy1006>().add<Enemy1008>().add<Enemy1009>();
  r.add<EliteEnemy>().add<Enemy2001>().add<Enemy2002>().add<Enemy2003>().add<Enemy2004>().add<Enemy2005>();
  r.add<Boss>().add<Enemy3001>().add<Enemy3002>().add<Enemy3003>().add<Enemy3003_2>();
  r.add<BossLifeBar>();
  r.add<DamageItem>();
  r.add<DamageNumbers>().add<DamageFloat>();
  r.add<HaHited>();
  r.add<SelfRotate>();
  r.add<Blood>();
  r.add<AT_enemy>().add<GZ_enemy>().add<JG_enemy>().add<voiceenemy>();
  r.add<box_game>().add<box_movefree>().add<box_movetoPlayer>();
}
