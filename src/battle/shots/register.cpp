/*
 * Adds the shot and emitter component types to the registry that the caller passes in.
 * registerShots names each type as a template argument of add, which is why the header of every
 * registered kind is included here. Calls are chained, and the grouping into statements carries no
 * meaning for the code.
 */
#include "battle/shots/buttle.h"
#include "battle/shots/buttle_attack.h"
#include "battle/shots/enemy_bullet2001.h"
#include "battle/shots/enemy_bullet2002.h"
#include "battle/shots/enemy_bullet2005.h"
#include "battle/shots/enemy_bullet3001_1.h"
#include "battle/shots/enemy_bullet3001_2.h"
#include "battle/shots/enemy_bullet3002_1.h"
#include "battle/shots/enemy_bullet3003_1.h"
#include "battle/shots/enmey_buttle.h"
#include "battle/shots/laser_buttle.h"
#include "battle/shots/lethality_buttle.h"
#include "battle/shots/palyer_bullet.h"
#include "battle/shots/player_buttle10.h"
#include "battle/shots/player_buttle13.h"
#include "battle/shots/player_buttle2.h"
#include "battle/shots/player_buttle3.h"
#include "battle/shots/player_buttle4.h"
#include "battle/shots/player_buttle5.h"
#include "battle/shots/player_buttle7.h"
#include "battle/shots/player_buttle8.h"
#include "battle/shots/player_buttle9.h"
#include "battle/shots/rotate_bullet.h"
#include "battle/shots/sandan.h"
#include "battle/shots/shell.h"
#include "game.h"

// A new kind needs both its include above and an add call here. The shared base PulsedPatch is not
// added, since it has a protected constructor and serves only as a base.
void registerShots(sb::Registry& r) {
  r.add<buttle>().add<angle_buttle>().add<Laser_buttle>().add<Palyer_bullet>().add<PlayerButtle13>();
  // PlayerButtle6 has no header of its own; it comes with player_buttle5.h.
  r.add<PlayerButtle2>().add<PlayerButtle3>().add<PlayerButtle4>().add<PlayerButtle5>().add<PlayerButtle6>();
  // The blast PlayerButtle7_2 is a component type separate from its missile, so it needs its own
  // entry.
  r.add<PlayerButtle7>().add<PlayerButtle7_2>().add<PlayerButtle8>().add<PlayerButtle9>().add<PlayerButtle10>();
  r.add<PlayerButtle11>().add<PlayerButtle12>();
  // general shots and emitters of both sides, and the enemies' own bullets
  r.add<buttle_attack>().add<lethality_buttle>().add<rotate_bullet>().add<sandan>().add<shell>().add<Enmey_buttle>();
  r.add<EnemyBullet2001>().add<EnemyBullet2002>().add<EnemyBullet2005>().add<EnemyBullet3001_1>().add<EnemyBullet3001_2>();
  r.add<EnemyBullet3002_1>().add<EnemyBullet3003_1>();
}
