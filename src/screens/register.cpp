#include "game.h"

void registerScreens(sb::Registry& r) {
  (void)r;
}
