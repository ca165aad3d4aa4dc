#include "game.h"
#include "projectiles/buttle.h"
#include "projectiles/laser_buttle.h"
#include "projectiles/palyer_bullet.h"
#include "projectiles/player_buttle13.h"

void registerProjectiles(sb::Registry& r) {
  r.add<buttle>().add<angle_buttle>().add<Laser_buttle>().add<Palyer_bullet>().add<PlayerButtle13>();
}
