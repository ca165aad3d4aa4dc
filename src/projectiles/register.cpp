#include "game.h"

void registerProjectiles(sb::Registry& r) {
  (void)r;
}
