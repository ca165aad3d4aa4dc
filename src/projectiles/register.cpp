/*
 * Adds the projectile components to the caller's registry, one chained add per type.
 */
#include "game.h"
#include "projectiles/buttle.h"
#include "projectiles/laser_buttle.h"
#include "projectiles/palyer_bullet.h"
#include "projectiles/player_buttle10.h"
#include "projectiles/player_buttle13.h"
#include "projectiles/player_buttle2.h"
#include "projectiles/player_buttle3.h"
#include "projectiles/player_buttle4.h"
#include "projectiles/player_buttle5.h"
#include "projectiles/player_buttle7.h"
#include "projectiles/player_buttle8.h"
#include "projectiles/player_buttle9.h"

void registerProjectiles(sb::Registry& r) {
  r.add<buttle>().add<angle_buttle>().add<Laser_buttle>().add<Palyer_bullet>().add<PlayerButtle13>();
  // PlayerButtle6, PlayerButtle7_2, PlayerButtle11 and PlayerButtle12 have no include under their
  // own names; their declarations come in through the headers above, so removing an include that
  // looks unrelated can break this list.
  r.add<PlayerButtle2>().add<PlayerButtle3>().add<PlayerButtle4>().add<PlayerButtle5>().add<PlayerButtle6>();
  r.add<PlayerButtle7>().add<PlayerButtle7_2>().add<PlayerButtle8>().add<PlayerButtle9>().add<PlayerButtle10>();
  r.add<PlayerButtle11>().add<PlayerButtle12>();
}
