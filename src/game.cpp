/*
 * Builds the component registry on the first gameRegistry() call, platform components first and
 * then the game's subsystems, and returns the same object afterwards.
 */
#include "game.h"

#include "platform/platform_components.h"

const sb::Registry& gameRegistry() {
  // The lambda fills a mutable local, so the finished static can be const; C++ runs this
  // initialiser once even if threads race.
  static const sb::Registry registry = [] {
    sb::Registry r;
    sb::registerPlatformComponents(r);
    registerState(r);
    registerMessaging(r);
    registerBattle(r);
    registerPlayer(r);
    registerProjectiles(r);
    registerEnemies(r);
    registerScreens(r);
    registerAds(r);
    return r;
  }();
  return registry;
}
