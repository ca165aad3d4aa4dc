#include "enemies/at_enemy.h"
#include "enemies/blood.h"
#include "enemies/box_pickups.h"
#include "enemies/damage_item.h"
#include "enemies/damage_numbers.h"
#include "enemies/enemy.h"
#include "enemies/enemy1001.h"
#include "enemies/gz_enemy.h"
#include "enemies/jg_enemy.h"
#include "enemies/voiceenemy.h"
#include "game.h"

void registerEnemies(sb::Registry& r) {
  r.add<Enemy>();
  r.add<Enemy1001>();
  r.add<DamageItem>();
  r.add<DamageNumbers>().add<DamageFloat>();
  r.add<HaHited>();
  r.add<SelfRotate>();
  r.add<Blood>();
  r.add<AT_enemy>().add<GZ_enemy>().add<JG_enemy>().add<voiceenemy>();
  r.add<box_game>().add<box_movefree>().add<box_movetoPlayer>();
}
