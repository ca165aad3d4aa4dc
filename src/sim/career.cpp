#include "sim/career.h"

#include <cmath>
#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "battle/settlement_ui.h"
#include "battle/ui_plane.h"
#include "game.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "screens/box_ui.h"
#include "screens/main_hub.h"
#include "sim/battle_sim.h"
#include "state/game_manager.h"
#include "state/purchase.h"
#include "state/time_helper.h"

namespace sim {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPlayCost = 3;
constexpr int64_t kEnergySeconds = 180;  // one energy returns every 180 s

struct Clock {
  int64_t now;
  void set() const { TimeHelper::SetClockOverride(now * 1000); }
  void advance(double seconds) {
    now += static_cast<int64_t>(seconds);
    set();
  }
};

// Frames until the pending scene load has run.
void settle(sb::Engine& engine, int frames = 3) {
  for (int i = 0; i < frames || engine.sceneLoadPending(); ++i) engine.step(kFrame);
}

// Every talent step the gold allows, then the chest if it is ready.
void spend(sb::Engine& engine, nlohmann::json& bought) {
  GameManager* gm = GameManager::Instance;
  int talents = 0;
  while (purchases::talentStep().Buy(*gm).ok) ++talents;
  bought["talents"] = talents;
  Main* hub = engine.findObjectOfType<Main>();
  if (hub && hub->isCanOpenBox) {
    hub->OpenBox();
    engine.step(kFrame);
    if (BoxUI* box = engine.findObjectOfType<BoxUI>()) {
      bought["chest_gold"] = box->items.empty() ? 0 : box->items.front().Count;
      bought["chest_item"] = box->equip.EquipID;
      box->Get();
    }
    engine.step(kFrame);
  }
}

}  // namespace

int runCareer(const CareerOptions& o, std::ostream& out) {
  Clock clock{o.startClock};
  clock.set();
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  sb::Engine engine(gameRegistry(), sb::Resources(o.assets), &prefs, o.seed);
  sb::Physics2D::install(engine);
  bootGame(engine);
  GameManager* gm = GameManager::Instance;
  const int levels = static_cast<int>(gm->levelDatas.size());

  engine.loadScene("main");
  settle(engine);

  struct LevelStats {
    int battles = 0, wins = 0;
    double playTime = 0;
  };
  std::map<int, LevelStats> perLevel;
  double playTime = 0;
  int n = 0;
  for (; n < o.maxBattles && gm->Level < levels; ++n) {
    nlohmann::json bought = nlohmann::json::object();
    spend(engine, bought);

    // Energy: wait in the hub until three are back.
    double waited = 0;
    while (gm->EngryCount < kPlayCost) {
      clock.advance(kEnergySeconds);
      waited += kEnergySeconds;
      engine.step(kFrame);
      if (waited > 24 * 3600) throw std::runtime_error("career: energy never came back");
    }
    const int level = gm->Level + 1;
    Main* hub = engine.findObjectOfType<Main>();
    if (!hub) throw std::runtime_error("career: the hub scene has no Main");
    hub->selectLevel = level;
    hub->Play();
    settle(engine);

    const uint64_t seed = o.seed * 1000003u + static_cast<uint64_t>(n);
    BattleLimits limits;
    limits.maxSeconds = o.maxSeconds;
    BattleRow row = playBattle(engine, level, seed, o.policy, limits, /*sceneLoaded=*/true);
    clock.advance(row.time + o.menuSeconds);
    playTime += row.time + o.menuSeconds;
    if (UI_plane* battleHud = engine.findObjectOfType<UI_plane>(true))
      if (SettleMentUI* panel = battleHud->settleMentUI.get()) panel->Close();
    if (row.result == "timeout") engine.loadScene("main");
    settle(engine);

    LevelStats& ls = perLevel[level];
    ++ls.battles;
    ls.wins += row.result == "win";
    ls.playTime += row.time + o.menuSeconds;

    nlohmann::json j = nlohmann::json::parse(row.json());
    j["career"] = "battle";
    j["n"] = n + 1;
    j["play_time"] = std::round(playTime);
    j["waited"] = waited;
    j["clock"] = clock.now - o.startClock;
    j["gold_total"] = gm->GoldCount;
    j["talent_level"] = gm->IntensifyLevel;
    j["items"] = gm->myEquipDatas.size();
    j["bought"] = bought;
    j["cleared"] = gm->Level;
    out << j.dump() << "\n";
  }
  for (const auto& [level, ls] : perLevel) {
    nlohmann::json j;
    j["career"] = "level";
    j["level"] = level;
    j["battles"] = ls.battles;
    j["wins"] = ls.wins;
    j["play_time"] = std::round(ls.playTime);
    out << j.dump() << "\n";
  }
  TimeHelper::SetClockOverride(std::nullopt);
  return n;
}

}  // namespace sim
