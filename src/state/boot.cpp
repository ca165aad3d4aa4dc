#include "game.h"
#include "platform/engine.h"

void bootGame(sb::Engine& engine) { (void)engine; }
