#include "sim/career.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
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
#include "screens/equip_rules.h"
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

// The items a sensible player wears: in each slot the highest quality (then level) owned.
int wearBest(GameManager& gm) {
  int changes = 0;
  for (const Equip& item : std::vector<Equip>(gm.myEquipDatas)) {
    const size_t slot = static_cast<size_t>(item.Type - 1);
    if (slot >= gm.myEquipedList.size() || equip::isWorn(gm, item.ID)) continue;
    const Equip* worn = equip::findOwned(gm, gm.myEquipedList[slot]);
    if (!worn || item.Quality > worn->Quality || (item.Quality == worn->Quality && item.Level > worn->Level))
      changes += equip::equipItem(gm, item.ID);
  }
  return changes;
}

// Four items of one kind and quality become one of the next quality (the worn one leads).
int mergeWhatCan(GameManager& gm) {
  int merges = 0;
  for (bool again = true; again;) {
    again = false;
    std::map<std::pair<int, int>, std::vector<int>> groups;  // (template, quality) -> IDs
    for (const Equip& item : gm.myEquipDatas) groups[{item.EquipID, item.Quality}].push_back(item.ID);
    for (auto& [key, ids] : groups) {
      if (ids.size() < equip::kMergeCount) continue;
      std::stable_partition(ids.begin(), ids.end(), [&](int id) { return equip::isWorn(gm, id); });
      std::array<int, equip::kMergeCount> pick{};
      std::copy_n(ids.begin(), equip::kMergeCount, pick.begin());
      if (equip::mergeItems(gm, pick).ok) {
        ++merges;
        again = true;
        break;
      }
    }
  }
  return merges;
}

// The worn item whose next level is cheapest, and that price (nullopt: nothing to upgrade).
std::optional<std::pair<int, int>> cheapestUpgrade(const GameManager& gm) {
  std::optional<std::pair<int, int>> best;
  for (int id : gm.myEquipedList) {
    const Equip* item = equip::findOwned(gm, id);
    if (!item || item->Level >= equip::levelCap(item->Quality)) continue;
    const std::optional<int> price = equip::upgradePrice(gm, item->Level);
    if (price && (!best || *price < best->second)) best = std::make_pair(id, *price);
  }
  return best;
}

// Between battles: wear the best items, merge what can be merged, then buy talent steps and
// equipment levels, always the cheaper of the two first, while the gold lasts; then the chest if
// it is ready.
void spend(sb::Engine& engine, nlohmann::json& bought) {
  GameManager* gm = GameManager::Instance;
  int talents = 0, upgrades = 0;
  bought["merges"] = mergeWhatCan(*gm);
  wearBest(*gm);
  while (true) {
    const bool talentLeft = gm->IntensifyLevel >= 0 && static_cast<size_t>(gm->IntensifyLevel) < gm->intensifyItemDatas.size();
    const int talentPrice = talentLeft ? gm->intensifyItemDatas[static_cast<size_t>(gm->IntensifyLevel)].price : INT_MAX;
    const auto upgrade = cheapestUpgrade(*gm);
    const int upgradePrice = upgrade ? upgrade->second : INT_MAX;
    if (std::min(talentPrice, upgradePrice) > gm->GoldCount) break;
    if (talentPrice <= upgradePrice) {
      if (!purchases::talentStep().Buy(*gm).ok) break;
      ++talents;
    } else {
      if (!equip::upgradeItem(*gm, upgrade->first).ok) break;
      ++upgrades;
    }
  }
  bought["talents"] = talents;
  bought["upgrades"] = upgrades;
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
    wearBest(*gm);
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
  const int tableLevels = static_cast<int>(gm->levelDatas.size());
  const int levels = o.lastLevel > 0 ? std::min(o.lastLevel, tableLevels) : tableLevels;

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
    const double played = row.time + o.choiceSeconds * static_cast<double>(row.cards.size()) + o.menuSeconds;
    clock.advance(played);
    playTime += played;
    if (UI_plane* battleHud = engine.findObjectOfType<UI_plane>(true))
      if (SettleMentUI* panel = battleHud->settleMentUI.get()) panel->Close();
    if (row.result == "timeout") engine.loadScene("main");
    settle(engine);

    LevelStats& ls = perLevel[level];
    ++ls.battles;
    ls.wins += row.result == "win";
    ls.playTime += played;

    nlohmann::json j = nlohmann::json::parse(row.json());
    j["career"] = "battle";
    j["n"] = n + 1;
    j["play_time"] = std::round(playTime);
    j["waited"] = waited;
    j["clock"] = clock.now - o.startClock;
    j["gold_total"] = gm->GoldCount;
    j["talent_level"] = gm->IntensifyLevel;
    j["items"] = gm->myEquipDatas.size();
    int bestQuality = 0, wornLevels = 0;
    for (int id : gm->myEquipedList)
      if (const Equip* item = equip::findOwned(*gm, id)) {
        bestQuality = std::max(bestQuality, item->Quality);
        wornLevels += item->Level;
      }
    j["best_quality"] = bestQuality;
    j["worn_levels"] = wornLevels;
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
