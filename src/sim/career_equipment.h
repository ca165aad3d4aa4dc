#pragma once
// Equipment in the career, measured: when the first merge and the first full set of quality 2
// came, what the ship's strength is made of (base ship, talents, equipment), and what the worn
// equipment does in battle (the same seeded battles with and without it).
#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "sim/battle_sim.h"
#include "sim/card_policy.h"

namespace sb { class Engine; }
class GameManager;

namespace sim {

// A point of the career.
struct CareerMoment {
  int battle = 0;        // battles played before it
  double playTime = 0;   // modelled play seconds
  int64_t clock = 0;     // modelled wall-clock seconds since the start
  int chests = 0;        // chests emptied by then
  nlohmann::json json() const;
};

// The worn items' qualities, slot 1 to 4 (0: empty slot).
std::array<int, 4> wornQualities(const GameManager& gm);

struct EquipmentProgress {
  std::optional<CareerMoment> firstMerge;   // the first merge of four items
  std::optional<CareerMoment> firstEffect;  // the first worn item with an unlocked attribute line
  std::optional<CareerMoment> fullSet2;     // every slot wears quality 2 or better
  // Looks at the state after a hub visit.
  void update(const GameManager& gm, int mergesSoFar, const CareerMoment& now);
};

// One stat of the ship at battle setup, by where it comes from.
struct StatSplit {
  double base = 0, talents = 0, equipment = 0;
  double total() const { return base + talents + equipment; }
  nlohmann::json json() const;
};
struct ShipStrength {
  StatSplit attack, hp, def;
  nlohmann::json json() const;
};
// The ship as the next battle's setup would seed it from the current state: the talents, and the
// worn items' main values and unlocked attribute lines as "equipment".
ShipStrength measureStrength(GameManager& gm);

// Mean figures of a few battles.
struct BattleFigures {
  int battles = 0, wins = 0;
  double time = 0, lifeLeft = 0, damagePerSecond = 0;
  int bossKills = 0;
  double bossTime = 0;  // mean seconds from the boss's arrival to its death, over the won battles
  void add(const BattleRow& row);
  nlohmann::json json() const;
};
struct EquipmentEffect {
  int level = 0;
  BattleFigures with, without;
  nlohmann::json json() const;
};
// Plays `seeds` battles of `level` with the worn items and the same seeds with every slot empty.
// Loads the battle scene; the caller reloads the hub if it goes on. The engine's random numbers
// are left as they were, so a career measured on the way plays on exactly as one that is not.
EquipmentEffect measureEffect(sb::Engine& engine, int level, int seeds, uint64_t seedBase, CardPolicy policy,
                              const BattleLimits& limits);

}  // namespace sim
