/*
 * Makes the Player component known to the registry passed in.
 */
#include "battle/ship/player.h"
#include "game.h"

void registerShip(sb::Registry& r) {
  r.add<Player>();
}
