#include "battle/waves/battle_setup.h"

#include <string>

#include "battle/ship/player.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "state/equip_main_value.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(initMain_level)

namespace {

// Equipment attribute by index (0 when the stats were never folded).
float attribute(const GameManager& gm, size_t index) {
  return index < gm.equipValue.size() ? gm.equipValue[index] : 0.0f;
}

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
  const PlayerData* row = gm->findPlayerData(1);
  if (!row) return false;

  int hp = row->HP;
  int atk = row->Atk;
  float def = row->Def;
  if (gm->IntensifyLevel >= 1 && !gm->intensifyItemDatas.empty()) {
    size_t step = static_cast<size_t>(gm->IntensifyLevel) - 1;
    if (step >= gm->intensifyItemDatas.size()) {
      // A saved talent level past the ladder: the top step is what the player bought.
      sb::log("battle setup: IntensifyLevel " + std::to_string(gm->IntensifyLevel) + " is past the talent table");
      step = gm->intensifyItemDatas.size() - 1;
    }
    const IntensifyItemData& t = gm->intensifyItemDatas[step];
    hp += t.Hp;
    atk += t.Attack;
    def += static_cast<float>(t.Def);
  }
  // The worn items' main values (what their detail popup shows, raised by their levels) join
  // the base stats beside the talents; the attribute lines then scale the sums.
  const WornMainValues worn = wornMainValues(*gm);
  hp += worn.hp;
  atk += worn.attack;
  def += static_cast<float>(worn.defence);

  const float lifeFactor = attribute(*gm, 28) / 100.0f + 1;    // attribute 29: hit points %
  const float attackFactor = attribute(*gm, 2) / 100.0f + 1;   // attribute 3: attack %
  const float defenceFactor = attribute(*gm, 37) / 100.0f + 1; // attribute 38: defence %

  player.playermaxlife = lifeFactor * static_cast<float>(hp);
  player.Playerlife = lifeFactor * static_cast<float>(hp);
  player.bulletpower = attackFactor * static_cast<float>(atk);
  player.def = def * defenceFactor;
  player.oldAtk = attackFactor * static_cast<float>(atk);
  player.oldDef = def * defenceFactor;
  player.oldHp = lifeFactor * static_cast<float>(hp);
  player.Buttle1ID = 1001;
  return true;
}
