#include "game.h"

void registerBattle(sb::Registry& r) {
  (void)r;
}
