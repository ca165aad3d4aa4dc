#include "game.h"

// The message hub has no components; it is created by the ad manager (ADManager::ADMessenger).
void registerMessaging(sb::Registry& r) {
  (void)r;
}
