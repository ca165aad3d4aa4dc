/*
 * Adds GameManager to the registry that the caller passes in.
 */
#include "game.h"
#include "state/game_manager.h"

void registerState(sb::Registry& r) { r.add<GameManager>(); }
