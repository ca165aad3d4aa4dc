#include "game.h"

void registerEnemies(sb::Registry& r) {
  (void)r;
}
