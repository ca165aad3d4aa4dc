#include "game.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "state/game_manager.h"

// The game manager lives on its own object for the whole run; it reads the saved state and every
// configuration table before any scene is loaded. Beside it, GameNotices shows the tips it leaves
// for the player (an interface component, added by its registered name).
void bootGame(sb::Engine& engine) {
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    sb::GameObject* obj = engine.createObject("GameManager");
    gm = obj->addComponent<GameManager>();
    if (const sb::TypeInfo* notices = engine.registry().find("GameNotices")) obj->addComponent(*notices);
    obj->dontDestroyOnLoad();
  }
  if (!gm->loaded()) gm->InitialLoad();
}
