/*
 * Adds the wave components to the registry it is given, so that the engine knows these types.
 */
#include "battle/waves/battle_setup.h"
#include "battle/waves/enmeyfactory.h"
#include "battle/waves/game_ground.h"
#include "battle/waves/game_level.h"
#include "battle/waves/movement.h"
#include "game.h"

void registerWaves(sb::Registry& r) {
  r.add<initMain_level>().add<playermoveA>().add<Eventpiont>().add<GameGround>();
  r.add<GameLevel>();
  r.add<Enmeyfactory>();
}
