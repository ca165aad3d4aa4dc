#include "game.h"

void registerState(sb::Registry& r) {
  (void)r;
}
