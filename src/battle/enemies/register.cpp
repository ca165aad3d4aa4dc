/*
 * Adds the component types of the battle's enemies, from the base Enemy through elites and bosses
 * to the box pickups, to the registry it is handed. The add calls are chained, so the grouping
 * into lines only helps the reader. A new enemy kind needs both its header in the list above the
 * function and an add call inside it.
 */
#include "battle/core/effects.h"
#include "battle/enemies/at_enemy.h"
#include "battle/enemies/blood.h"
#include "battle/enemies/boss.h"
#include "battle/enemies/boss_life_bar.h"
#include "battle/enemies/box_pickups.h"
#include "battle/enemies/damage_item.h"
#include "battle/enemies/damage_numbers.h"
#include "battle/enemies/elite_enemy.h"
#include "battle/enemies/enemy.h"
#include "battle/enemies/enemy1001.h"
#include "battle/enemies/enemy1002.h"
#include "battle/enemies/enemy1003.h"
#include "battle/enemies/enemy1004.h"
#include "battle/enemies/enemy1005.h"
#include "battle/enemies/enemy1006.h"
#include "battle/enemies/enemy1008.h"
#include "battle/enemies/enemy1009.h"
#include "battle/enemies/enemy2001.h"
#include "battle/enemies/enemy2002.h"
#include "battle/enemies/enemy2003.h"
#include "battle/enemies/enemy2004.h"
#include "battle/enemies/enemy2005.h"
#include "battle/enemies/enemy3001.h"
#include "battle/enemies/enemy3002.h"
#include "battle/enemies/enemy3003.h"
#include "battle/enemies/enemy3003_2.h"
#include "battle/enemies/gz_enemy.h"
#include "battle/enemies/jg_enemy.h"
#include "battle/enemies/voiceenemy.h"
#include "game.h"

void registerEnemies(sb::Registry& r) {
  r.add<Enemy>();
  r.add<Enemy1001>();
  // The shared shooter classes of timed_shooter.h have protected constructors and are not listed;
  // only the kinds built on them are.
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
