/*
 * Adds the Player component type to the registry it is handed.
 */
#include "game.h"
#include "player/player.h"

void registerPlayer(sb::Registry& r) {
  r.add<Player>();
}
