#pragma once
// A player's career, simulated: from a fresh game, the start-up screen (the player agrees to the
// terms) leads into the first battle, then the bot plays the lowest level not yet cleared from
// the hub (paying energy, waiting for it when short), closes the result panel, and spends as a
// sensible player would between battles (sim/career_hub.h): wears its best items, merges four of
// a kind, buys talent steps while the gold lasts (equipment levels once the ladder is done), and
// takes the chest whenever it is ready. A player who watches ads also skips the chest's wait at
// every hub visit and takes every chest doubled, through the ad manager and the desktop host's
// stand-in videos. The wall clock the game reads is modelled: battle time, a little menu time
// per battle, the videos, and the waits for energy.
//
// Play time is what the player spends in the game: battles, choices and the hub. The waits for
// energy are not play (the player is away); they only move the clock ("clock" in the rows).
//
// One JSON line per battle, then one summary line per level reached, then one for equipment:
//   {"career":"battle","n":1,"level":1,"result":"win",...,"play_time":s,"clock":s,"gold":g,...}
//   {"career":"level","level":1,"battles":2,"wins":1,"play_time":s}
//   {"career":"equipment","ads":false,"first_merge":{...}|null,"full_set_q2":{...}|null,
//    "strength":{...},"effect":{...}|null,...}
// With saveStates, the store at the start of each level's first won battle goes into that folder.
#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "sim/card_policy.h"
#include "sim/skill.h"

namespace sim {

struct CareerOptions {
  std::filesystem::path assets;
  CardPolicy policy = CardPolicy::Priority;
  SkillProfile skill;  // how well the player sees and steers
  uint64_t seed = 1;
  int maxBattles = 200;
  int lastLevel = 0;          // stop once this level is cleared (0: every level of the table)
  double maxSeconds = 1800;   // a battle's cap
  double menuSeconds = 30;    // hub time modelled around each battle
  double choiceSeconds = 3;   // reading and picking one level-up card (the battle stands still)
  int64_t startClock = 1800000000;  // Unix seconds the career starts at
  bool watchAds = false;      // the chest's skip and double videos whenever offered
  double adSeconds = 30;      // modelled length of one video
  int extraBattles = 0;       // once every level is cleared, battles replaying the last one (they
                              // end early once every slot wears quality 2)
  int effectSeeds = 3;        // battles of the last level with and without the worn items (0: none)
  // When set, the player's store as it stood at the start of the battle that first cleared each
  // level is written there as stateFile(saveStates, level): what `simulate --state-dir` plays from.
  std::filesystem::path saveStates;
};

// The saved state of a level in a folder of states: DIR/level-N.sqlite3.
std::filesystem::path stateFile(const std::filesystem::path& dir, int level);

// Returns the number of battles played.
int runCareer(const CareerOptions& options, std::ostream& out);

}  // namespace sim
