#include "battle/waves/battle_setup.h"

#include <string>

#include "battle/ship/player.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "state/game_manager.h"
#include "state/ship_stats.h"

SB_DEFINE_COMPONENT(initMain_level)

namespace {

// A copy of a template, or nothing (with a log line) when it is missing: the battle then runs
// without that part instead of stopping the game.
sb::GameObject* spawn(sb::Engine& engine, const char* path, sb::Vec3 at) {
  try {
    return engine.instantiate(path, at, 0);
  } catch (const std::exception& e) {
    sb::log(std::string("battle setup: ") + path + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

void initMain_level::Start() {
  if (GameManager::Instance) GameManager::Instance->RefreshBuffDic();
  sb::Vec3 here = transform().position();
  if (waves) spawn(engine(), "GameLevel/Gamelevel", here);
  sb::GameObject* ship = spawn(engine(), "Player/player1", here);
  if (!ship) return;
  ship->transform().setPosition({0, -4, 0});
  if (Player* p = ship->getComponent<Player>()) SeedPlayerStats(*p);
}

bool initMain_level::SeedPlayerStats(Player& player) {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return false;
  const ShipStats stats = shipStats(*gm);
  if (!stats.ok) return false;
  player.playermaxlife = stats.hp;
  player.Playerlife = stats.hp;
  player.bulletpower = stats.atk;
  player.def = stats.def;
  player.oldAtk = stats.atk;
  player.oldDef = stats.def;
  player.oldHp = stats.hp;
  player.Buttle1ID = 1001;
  return true;
}
