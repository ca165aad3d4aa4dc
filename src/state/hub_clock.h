#pragma once
// The hub's two wall-clock timers, in Unix seconds: energy (one point every 180 s up to 12) and the
// chest (ready 1800 s after it was last emptied). Pure functions, so the rules can be checked
// against any "now".
//
// A saved time later than now (a clock set backwards, or a save moved from another device) is
// taken as "now": it never grants anything, and the wait is never longer than one full period.
#include <cstdint>
#include <string>

namespace hub_clock {

constexpr int kEnergyPeriod = 180;    // seconds per energy point
constexpr int kEnergyCap = 12;        // regeneration stops here
constexpr int kChestPeriod = 1800;    // seconds a chest takes to fill

struct EnergyStep {
  int granted = 0;           // points to add now
  int64_t lastLogin = 0;     // the new LastLoginTime
  bool changed = false;      // granted > 0 or lastLogin moved
};

// Energy earned since lastLogin: every whole period elapsed is one point, up to the cap; the
// remainder of a partial period is kept (the next point stays due at lastLogin + k * 180), and
// once the cap is reached the clock restarts at now. At or above the cap nothing runs.
EnergyStep energyStep(int energy, int64_t lastLogin, int64_t now);

// Seconds until the energy is full: lastLogin + (12 - energy) * 180 - now (may be <= 0).
int64_t energyToFull(int energy, int64_t lastLogin, int64_t now);

// The chest's start time with a future value pulled back to now.
inline int64_t chestStart(int64_t boxStart, int64_t now) { return boxStart > now ? now : boxStart; }
// Seconds until the chest is ready (<= 0: ready). A start of 0 (never emptied) is ready.
int64_t chestRemaining(int64_t boxStart, int64_t now);

// "hh:mm:ss后回满", each part written with two digits.
void energyCountdownText(int64_t seconds, std::string& out);
// "倒计时:MM:SS" (minutes modulo 60).
void chestCountdownText(int64_t seconds, std::string& out);

}  // namespace hub_clock
