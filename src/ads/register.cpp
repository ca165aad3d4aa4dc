#include "game.h"

void registerAds(sb::Registry& r) {
  (void)r;
}
