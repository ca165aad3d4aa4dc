#include "game.h"

void registerPlayer(sb::Registry& r) {
  (void)r;
}
