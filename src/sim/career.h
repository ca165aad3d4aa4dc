#pragma once
// A player's career, simulated: from a fresh game, the bot plays the lowest level not yet cleared
// from the hub (paying energy, waiting for it when short), closes the result panel, and spends
// as a sensible player would between battles: wears its best items, merges four of a kind, buys
// talent steps and equipment levels (the cheaper first) while the gold lasts, and takes the chest
// whenever it is ready. The wall clock the game reads is modelled: battle time, the seconds a
// player spends reading each level-up choice (the battle is paused then, so battle time misses
// them), a little menu time per battle, and the waits for energy.
//
// Play time is what the player spends in the game: battles, choices and the hub. The waits for
// energy are not play (the player is away); they only move the clock ("clock" in the rows).
//
// One JSON line per battle, then one summary line per level reached:
//   {"career":"battle","n":1,"level":1,"result":"win",...,"play_time":s,"clock":s,"gold":g,...}
//   {"career":"level","level":1,"battles":2,"wins":1,"play_time":s}
#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "sim/card_policy.h"

namespace sim {

struct CareerOptions {
  std::filesystem::path assets;
  CardPolicy policy = CardPolicy::Priority;
  uint64_t seed = 1;
  int maxBattles = 200;
  int lastLevel = 0;          // stop once this level is cleared (0: every level of the table)
  double maxSeconds = 900;    // a battle's cap
  double menuSeconds = 30;    // hub time modelled around each battle
  double choiceSeconds = 3;   // reading and picking one level-up card (the battle stands still)
  int64_t startClock = 1800000000;  // Unix seconds the career starts at
};

// Returns the number of battles played.
int runCareer(const CareerOptions& options, std::ostream& out);

}  // namespace sim
