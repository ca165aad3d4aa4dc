#pragma once
// `skybreak simulate`: the balance simulator's command line.
//
//   skybreak simulate --level N [--levels A-B] [--seeds K] [--seed-base S] [--policy P|all]
//                     [--state FILE | --state-dir DIR] [--jobs J] [--out FILE] [--max-seconds S]
//                     [--assets DIR] [--trace]
//   skybreak simulate --career [--levels 1-B] [--policy P] [--seed-base S] [--max-battles N]
//                     [--save-states DIR] ...
//
// Battles: every (level, policy, seed) is played by the bot in a fresh game whose progress is a
// copy of --state (a prefs.sqlite3; default: a fresh player), or with --state-dir of each level's
// own DIR/level-N.sqlite3, and one JSON line per battle is written, in a fixed order whatever
// --jobs is. Career: see sim/career.h; --save-states DIR writes there the store as it stood at the
// start of the battle that first cleared each level (the player's progression for that level).
#include <iosfwd>

namespace sim {
// Returns the process exit code. argv[1] is "simulate".
int runSimulate(int argc, char** argv, std::ostream& out, std::ostream& err);
}  // namespace sim
