/*
 * Measures equipment from the live game state, and from battles played in pairs on the same seeds.
 * The worn list of the GameManager is the state that is worked on: measureStrength and
 * measureEffect keep a copy, empty the slots to get the bare ship, and put the copy back before
 * they end. EquipmentProgress only reads that list and notes when a milestone first holds.
 * BattleFigures gathers battle rows into means, which EquipmentEffect holds side by side for the
 * two cases.
 */
#include "sim/career_equipment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/ship/player.h"
#include "battle/waves/battle_setup.h"
#include "platform/engine.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"

namespace sim {

namespace {

double round1(double v) { return std::round(v * 10) / 10; }
double round3(double v) { return std::round(v * 1000) / 1000; }

struct Seeded {
  double attack = 0, hp = 0, def = 0;
};

// The stats battle setup gives the ship from the state as it is (the fold of the worn items
// included).
Seeded seed(GameManager& gm) {
  Player ship;
  initMain_level::SeedPlayerStats(ship);
  return {ship.bulletpower, ship.playermaxlife, ship.def};
}

}  // namespace

nlohmann::json CareerMoment::json() const {
  return {{"battle", battle}, {"play_time", std::round(playTime)}, {"clock", clock}, {"chests", chests}};
}

std::array<int, 4> wornQualities(const GameManager& gm) {
  // Slots start at 0 and stay so when the worn ID finds no owned item or the list is shorter than
  // four.
  std::array<int, 4> q{};
  for (size_t s = 0; s < q.size() && s < gm.myEquipedList.size(); ++s)
    if (const Equip* item = equip::findOwned(gm, gm.myEquipedList[s])) q[s] = item->Quality;
  return q;
}

void EquipmentProgress::update(const GameManager& gm, int mergesSoFar, const CareerMoment& now) {
  // Each moment is written once: a filled optional is left alone by later visits, so repeated
  // calls are harmless.
  if (!firstMerge && mergesSoFar > 0) firstMerge = now;
  const std::array<int, 4> q = wornQualities(gm);
  // Qualities {2, 0, 1, 1} set firstEffect but not fullSet2, since one empty slot (0) pulls the
  // minimum down.
  if (!firstEffect && *std::max_element(q.begin(), q.end()) >= 2) firstEffect = now;
  if (!fullSet2 && *std::min_element(q.begin(), q.end()) >= 2) fullSet2 = now;
}

nlohmann::json StatSplit::json() const {
  // Guards the division: a total of 0 gives a share of 0. With base 100, talents 50 and equipment
  // 50 the share is 0.25.
  const double all = total();
  return {{"base", round1(base)},
          {"talents", round1(talents)},
          {"equipment", round1(equipment)},
          {"equipment_share", all > 0 ? round3(equipment / all) : 0.0}};
}

nlohmann::json ShipStrength::json() const { return {{"attack", attack.json()}, {"hp", hp.json()}, {"def", def.json()}}; }

ShipStrength measureStrength(GameManager& gm) {
  ShipStrength s;
  // Without this row all splits stay 0, and the worn list has not been touched yet.
  const PlayerData* row = gm.findPlayerData(1);
  if (!row) return s;
  // The ship with nothing worn: base and talents.
  const std::vector<int> worn = gm.myEquipedList;
  std::fill(gm.myEquipedList.begin(), gm.myEquipedList.end(), 0);
  gm.InitEquipValue();
  const Seeded bare = seed(gm);
  // And with the worn items (their main values and attribute lines), as the next battle's setup.
  gm.myEquipedList = worn;
  gm.RefreshBuffDic();
  const Seeded full = seed(gm);
  // Each part is what its step adds, so the three sum to the full stat: table 100, bare 130 and
  // full 180 give 100, 30 and 50.
  s.attack = {static_cast<double>(row->Atk), bare.attack - row->Atk, full.attack - bare.attack};
  s.hp = {static_cast<double>(row->HP), bare.hp - row->HP, full.hp - bare.hp};
  s.def = {static_cast<double>(row->Def), bare.def - row->Def, full.def - bare.def};
  return s;
}

void BattleFigures::add(const BattleRow& row) {
  // Running means over the battles so far.
  ++battles;
  wins += row.result == "win";
  const double n = battles;
  // Moves the mean without keeping a sum: 60 s then 90 s gives 60, then 60 + 30 / 2 = 75. The
  // count is raised first, so n is at least 1.
  time += (row.time - time) / n;
  lifeLeft += (row.lifeLeft - lifeLeft) / n;
  const double dps = row.time > 0 ? row.damage / row.time : 0;
  damagePerSecond += (dps - damagePerSecond) / n;
  // Boss times have their own count, because battles that are lost or carry a negative bossTime
  // are left out of that mean.
  if (row.result == "win" && row.bossTime >= 0) {
    ++bossKills;
    bossTime += (row.bossTime - bossTime) / bossKills;
  }
}

nlohmann::json BattleFigures::json() const {
  return {{"battles", battles},
          {"wins", wins},
          {"time", round1(time)},
          {"life_left", round3(lifeLeft)},
          {"dps", round1(damagePerSecond)},
          {"boss_time", bossKills ? nlohmann::json(round1(bossTime)) : nlohmann::json(nullptr)}};
}

nlohmann::json EquipmentEffect::json() const {
  return {{"level", level}, {"with", with.json()}, {"without", without.json()}};
}

EquipmentEffect measureEffect(sb::Engine& engine, int level, int seeds, uint64_t seedBase, CardPolicy policy,
                              const BattleLimits& limits) {
  EquipmentEffect e;
  e.level = level;
  GameManager& gm = *GameManager::Instance;
  const std::vector<int> worn = gm.myEquipedList;
  const sb::Random random = engine.random();
  for (int i = 0; i < seeds; ++i) {
    const uint64_t seed = seedBase + static_cast<uint64_t>(i);
    // The round before left every slot empty, so the worn items go back on before each "with"
    // battle.
    gm.myEquipedList = worn;
    e.with.add(playBattle(engine, level, seed, policy, limits));
    std::fill(gm.myEquipedList.begin(), gm.myEquipedList.end(), 0);
    e.without.add(playBattle(engine, level, seed, policy, limits));
  }
  gm.myEquipedList = worn;  // never saved while changed: the store keeps the worn list
  engine.random() = random;
  return e;
}

}  // namespace sim
