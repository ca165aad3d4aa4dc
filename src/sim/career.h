#pragma once
// A player's career, simulated: from a fresh game, the bot plays the lowest level not yet cleared
// from the hub (paying energy, waiting for it when short), closes the result panel, and spends
// as a sensible player would between battles: every talent step it can afford and the chest
// whenever it is ready. The wall clock the game reads is modelled: battle time, a little menu
// time per battle, and the waits for energy.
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
  double maxSeconds = 900;    // a battle's cap
  double menuSeconds = 30;    // hub time modelled around each battle
  int64_t startClock = 1800000000;  // Unix seconds the career starts at
  bool chestAds = false;      // not modelled yet
};

// Returns the number of battles played.
int runCareer(const CareerOptions& options, std::ostream& out);

}  // namespace sim
