#pragma once
// One battle played by the bot from the first frame to its result, headless on the simulated
// clock, through the game's own scene, components and tables; and the row that records it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/card_policy.h"
#include "sim/skill.h"

namespace sb { class Engine; }

namespace sim {

struct BattleRow {
  int level = 0;
  uint64_t seed = 0;
  std::string policy;
  std::string skill = "expert";  // the bot's skill profile
  std::string result;       // "win", "loss" or "timeout"
  double time = 0;          // battle seconds (paused time not counted)
  double lifeLeft = 0;      // share of the maximum life at the end
  int battleLevel = 0;      // the ship's level at the end
  std::vector<int> cards;   // cards taken, in order
  int gold = 0;             // battle gold collected
  int kills = 0;
  double damage = 0;        // total damage dealt
  std::map<std::string, double> damageBySource;  // by the component type that dealt it
  double firstChoiceAt = -1;                     // battle second of the first level-up choice
  std::vector<double> choiceTimes;               // battle seconds of every choice
  // Damage by source in each stretch between choices: element 0 before the first choice,
  // element k after the k-th (so one more element than choiceTimes).
  std::vector<std::map<std::string, double>> damageSteps;
  double bossAt = -1;                            // battle second the boss came on the field
  double bossTime = -1;                          // seconds from its arrival to its death (won battles)
  // Life lost, by what was nearest the ship when it was hit: "body" (an enemy touching it),
  // "shot" (an enemy projectile), "laser" (a lit enemy laser) or "other".
  std::map<std::string, double> hurtBy;
  int hits = 0;  // hits that cost life
  std::string state;        // the saved state the battle started from ("" for a fresh ship)
  int talentLevel = 0;      // talent steps bought at the start
  double shipAttack = 0, shipHp = 0, shipDefence = 0;  // the ship's stats at the start (talents, equipment)

  std::string json() const;
};

// The limits of a battle and of the one who plays it.
struct BattleLimits {
  double maxSeconds = 1800;  // a battle still running then is a timeout
  SkillProfile skill;        // how well the bot sees and steers (expert: no limit)
  // When set, one JSON line of the battle's state is appended at every whole battle second: the
  // ship, the waves, the counts and a hash of every enemy's and shot's position, with the floats
  // written exactly, so two runs that drift apart in the last bit differ in their lines.
  std::vector<std::string>* trace = nullptr;
};

// The state line of the trace (see BattleLimits::trace) at battle second `second`.
std::string traceLine(sb::Engine& engine, int second);

// Plays the battle of `level` in an engine whose game state is already booted (GameManager
// present): loads the battle scene, lets the bot play, and leaves the result panel open (the
// caller decides whether to close it). `seed` reseeds the engine's random numbers first.
// With `sceneLoaded` the battle scene was already entered (through the hub's play button) and
// only the bot's part runs.
BattleRow playBattle(sb::Engine& engine, int level, uint64_t seed, CardPolicy policy, const BattleLimits& limits = {},
                     bool sceneLoaded = false);

}  // namespace sim
