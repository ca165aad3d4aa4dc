#include "sim/career.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/ad_callback_panel.h"
#include "ads/ad_manager.h"
#include "battle/hud/settlement_ui.h"
#include "battle/hud/ui_plane.h"
#include "game.h"
#include "platform/engine.h"
#include "platform/host/host.h"
#include "platform/host/host_desktop.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "platform/ui/widgets.h"
#include "screens/main_hub.h"
#include "sim/battle_sim.h"
#include "sim/career_equipment.h"
#include "sim/career_hub.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"
#include "state/time_helper.h"

namespace sim {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPlayCost = 3;
constexpr int64_t kEnergySeconds = 180;  // one energy returns every 180 s

// Frames until the pending scene load has run.
void settle(sb::Engine& engine, int frames = 3) {
  for (int i = 0; i < frames || engine.sceneLoadPending(); ++i) engine.step(kFrame);
}

// A fresh game's start: the loading screen runs its course, the player agrees to the terms, and
// the game goes on into its first battle (a first start skips the hub).
void startGame(sb::Engine& engine) {
  engine.loadScene("loading");
  settle(engine);
  for (int i = 0; i < static_cast<int>((ADManager::kLoadingSeconds + 0.5f) * 60); ++i) engine.step(kFrame);
  ADManager* ads = ADManager::Instance;
  if (!ads) throw std::runtime_error("career: the start-up scene has no ADManager");
  if (sb::Button* agree = ads->confirmPerson.get()) agree->click();
  else ads->ConfirmPerson();
  settle(engine);
  if (engine.sceneName() != "1") throw std::runtime_error("career: the first start did not lead into a battle");
}

nlohmann::json momentJson(const std::optional<CareerMoment>& m) { return m ? m->json() : nlohmann::json(nullptr); }

// The state a measurement of the worn items needs, taken at some point of the career.
struct EquipmentSnapshot {
  int level = 0;  // the level the player was on
  int intensifyLevel = 0;
  std::vector<Equip> items;
  std::vector<int> worn;
};

EquipmentSnapshot snapshot(const GameManager& gm, int level) {
  return {level, gm.IntensifyLevel, gm.myEquipDatas, gm.myEquipedList};
}

// Plays the career and writes its battle and level lines; fills the equipment line with what the
// career knows and returns the snapshots to measure (their battles run on a game of their own, so
// that measuring never changes the career).
int playCareer(const CareerOptions& o, std::ostream& out, nlohmann::json& e, std::optional<EquipmentSnapshot>& first,
               std::optional<EquipmentSnapshot>& last) {
  CareerClock clock{o.startClock};
  clock.set();
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  sb::Engine engine(gameRegistry(), sb::Resources(o.assets), &prefs, o.seed);
  sb::Physics2D::install(engine);
  // The desktop host's stand-in videos play to their end (the player watches them).
  sb::HostBridge::install(engine, std::make_unique<sb::DesktopHost>(sb::AdOutcome::Watched),
                          AdCallBackPanel::kReceiverName);
  bootGame(engine);
  GameManager* gm = GameManager::Instance;
  const int tableLevels = static_cast<int>(gm->levelDatas.size());
  const int levels = o.lastLevel > 0 ? std::min(o.lastLevel, tableLevels) : tableLevels;
  startGame(engine);

  struct LevelStats {
    int battles = 0, wins = 0;
    double playTime = 0;
  };
  std::map<int, LevelStats> perLevel;
  HubBooks books;
  EquipmentProgress progress;
  const HubVisitOptions visit{o.watchAds, o.adSeconds};
  double playTime = 0;
  int n = 0, extra = 0;
  bool inBattle = true;  // the first start leads straight into level 1
  for (; n < o.maxBattles; ++n) {
    // Replaying the last level once all are cleared, until the full set of quality 2 is worn.
    if (gm->Level >= levels && (extra++ >= o.extraBattles || progress.fullSet2)) break;
    nlohmann::json bought = nlohmann::json::object();
    double waited = 0;
    const int level = std::min(gm->Level + 1, levels);
    if (!inBattle) {
      const HubBooks before = books;
      const int64_t clockBefore = clock.now;
      visitHub(engine, clock, visit, books);
      playTime += static_cast<double>(clock.now - clockBefore);  // the videos
      const bool hadEffect = progress.firstEffect.has_value();
      progress.update(*gm, books.merges, {n, playTime, clock.now - o.startClock, books.chests});
      if (!hadEffect && progress.firstEffect) first = snapshot(*gm, level);  // the first item that counts
      bought["merges"] = books.merges - before.merges;
      bought["talents"] = books.talents - before.talents;
      bought["upgrades"] = books.upgrades - before.upgrades;
      bought["chests"] = books.chests - before.chests;
      bought["chest_items"] = books.chestItems - before.chestItems;
      bought["videos"] = books.skipVideos + books.doubleVideos - before.skipVideos - before.doubleVideos;

      // Energy: wait in the hub until three are back.
      while (gm->EngryCount < kPlayCost) {
        clock.advance(kEnergySeconds);
        waited += kEnergySeconds;
        engine.step(kFrame);
        if (waited > 24 * 3600) throw std::runtime_error("career: energy never came back");
      }
      Main* hub = engine.findObjectOfType<Main>();
      if (!hub) throw std::runtime_error("career: the hub scene has no Main");
      hub->selectLevel = level;
      hub->Play();
      settle(engine);
    }
    inBattle = false;

    const uint64_t seed = o.seed * 1000003u + static_cast<uint64_t>(n);
    BattleLimits limits;
    limits.maxSeconds = o.maxSeconds;
    limits.skill = o.skill;
    // The store as the battle starts, kept as the level's state if this battle clears it first.
    std::filesystem::path pending;
    if (!o.saveStates.empty() && gm->Level < level) {
      pending = stateFile(o.saveStates, level);
      pending += ".next";
      prefs.writeCopy(pending);
    }
    // What the worn items add to the ship this battle (the fold is the one its setup made).
    const ShipStrength strength = measureStrength(*gm);
    BattleRow row = playBattle(engine, level, seed, o.policy, limits, /*sceneLoaded=*/true);
    const double played = row.time + o.choiceSeconds * static_cast<double>(row.cards.size()) + o.menuSeconds;
    clock.advance(played);
    playTime += played;
    if (UI_plane* battleHud = engine.findObjectOfType<UI_plane>(true))
      if (SettleMentUI* panel = battleHud->settleMentUI.get()) panel->Close();
    if (row.result == "timeout") engine.loadScene("main");
    settle(engine);
    if (!pending.empty()) {
      std::error_code ec;
      if (gm->Level >= level) std::filesystem::rename(pending, stateFile(o.saveStates, level), ec);
      else std::filesystem::remove(pending, ec);
      if (ec) throw std::runtime_error("career: cannot keep the state of level " + std::to_string(level) + ": " + ec.message());
    }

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
    j["worn_quality"] = wornQualities(*gm);
    j["equipment_share"] = {{"atk", strength.attack.json()["equipment_share"]},
                            {"hp", strength.hp.json()["equipment_share"]},
                            {"def", strength.def.json()["equipment_share"]}};
    j["chests"] = books.chests;
    j["chest_items"] = books.chestItems;
    j["merges_total"] = books.merges;
    j["videos"] = books.skipVideos + books.doubleVideos;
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

  // Equipment, at the end: the hub visit the next battle would start with, then its figures.
  e["career"] = "equipment";
  e["ads"] = o.watchAds;
  e["policy"] = policyName(o.policy);
  e["skill"] = o.skill.name;
  e["battles"] = n;
  e["play_time"] = std::round(playTime);
  e["clock"] = clock.now - o.startClock;
  e["chests"] = books.chests;
  e["chest_items"] = books.chestItems;
  e["skip_videos"] = books.skipVideos;
  e["double_videos"] = books.doubleVideos;
  e["missed_videos"] = books.missedVideos;
  e["video_time"] = std::round(books.videoSeconds);
  e["merges"] = books.merges;
  e["talents"] = books.talents;
  e["upgrades"] = books.upgrades;
  e["templates"] = gm->equipDatas.size();
  e["items"] = gm->myEquipDatas.size();
  mergeWhatCan(*gm);
  wearBest(*gm);
  e["worn_quality"] = wornQualities(*gm);
  e["first_merge"] = momentJson(progress.firstMerge);
  e["first_effect"] = momentJson(progress.firstEffect);
  e["full_set_q2"] = momentJson(progress.fullSet2);
  e["strength"] = measureStrength(*gm).json();
  const bool anyLine = std::any_of(gm->equipValue.begin(), gm->equipValue.end(), [](float v) { return v != 0; });
  if (anyLine) last = snapshot(*gm, std::min(gm->Level + 1, levels));
  TimeHelper::SetClockOverride(std::nullopt);
  return n;
}

// The same seeded battles with and without the worn items of a snapshot, on a fresh game.
nlohmann::json measureSnapshot(const CareerOptions& o, const EquipmentSnapshot& s, uint64_t seedBase) {
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  sb::Engine engine(gameRegistry(), sb::Resources(o.assets), &prefs, seedBase);
  sb::Physics2D::install(engine);
  bootGame(engine);
  GameManager& gm = *GameManager::Instance;
  gm.IntensifyLevel = s.intensifyLevel;
  gm.myEquipDatas = s.items;
  gm.myEquipedList = s.worn;
  BattleLimits limits;
  limits.maxSeconds = o.maxSeconds;
  limits.skill = o.skill;
  return measureEffect(engine, s.level, o.effectSeeds, seedBase, o.policy, limits).json();
}

}  // namespace

std::filesystem::path stateFile(const std::filesystem::path& dir, int level) {
  return dir / ("level-" + std::to_string(level) + ".sqlite3");
}

int runCareer(const CareerOptions& o, std::ostream& out) {
  nlohmann::json e;
  std::optional<EquipmentSnapshot> first, last;
  const int n = playCareer(o, out, e, first, last);  // the career's game ends here
  // What the first item with an unlocked line did at the level the player was on, and what the
  // worn items do at the end (null: no worn item has an unlocked line, the battles would match).
  e["first_item_effect"] = first && o.effectSeeds > 0 ? measureSnapshot(o, *first, o.seed * 7919u + 3) : nullptr;
  e["effect"] = last && o.effectSeeds > 0 ? measureSnapshot(o, *last, o.seed * 7919u + 17) : nullptr;
  out << e.dump() << "\n";
  return n;
}

}  // namespace sim
