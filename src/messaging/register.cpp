#include "game.h"

void registerMessaging(sb::Registry& r) {
  (void)r;
}
