/*
 * The registry is filled inside a function-local static on the first call, platform components
 * ahead of the game's, and later calls return that object.
 */
#include "game.h"

#include "platform/platform_components.h"

const sb::Registry& gameRegistry() {
  static const sb::Registry registry = [] {
    sb::Registry r;
    sb::registerPlatformComponents(r);
    registerState(r);
    registerMessaging(r);
    registerSharedUi(r);
    registerAds(r);
    registerShip(r);
    registerShots(r);
    registerEnemies(r);
    registerHud(r);
    registerWaves(r);
    registerScreens(r);
    return r;
  }();
  return registry;
}
