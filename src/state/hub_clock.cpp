/*
 * Turns saved start times and a caller-supplied now into energy to grant, seconds left and
 * countdown text, keeping no state, so the caller must store what energyStep returns.
 */
#include "state/hub_clock.h"

#include <algorithm>

namespace hub_clock {

EnergyStep energyStep(int energy, int64_t lastLogin, int64_t now) {
  EnergyStep s;
  s.lastLogin = lastLogin;
  if (energy >= kEnergyCap) return s;
  // The pull-back leaves zero whole periods, so the function returns below with changed set and
  // nothing granted.
  if (s.lastLogin > now) {
    s.lastLogin = now;
    s.changed = true;
  }
  const int64_t periods = (now - s.lastLogin) / kEnergyPeriod;
  if (periods <= 0) return s;
  const int64_t room = kEnergyCap - energy;
  if (periods >= room) {
    s.granted = static_cast<int>(room);
    s.lastLogin = now;
  } else {
    s.granted = static_cast<int>(periods);
    // With energy 5 and 400 s elapsed, 2 points are granted and lastLogin moves 360 s, leaving 40
    // s towards the next.
    s.lastLogin += periods * kEnergyPeriod;
  }
  s.changed = true;
  return s;
}

int64_t energyToFull(int energy, int64_t lastLogin, int64_t now) {
  return lastLogin + static_cast<int64_t>(kEnergyCap - energy) * kEnergyPeriod - now;
}

int64_t chestRemaining(int64_t boxStart, int64_t now) {
  if (boxStart == 0) return 0;
  return chestStart(boxStart, now) + kChestPeriod - now;
}

namespace {

// Negative parts show as 00; values above 99 keep all their digits.
void twoDigits(int64_t v, std::string& out) {
  v = std::max<int64_t>(v, 0);
  if (v <= 9) out += '0';
  out += std::to_string(v);
}

}  // namespace

void energyCountdownText(int64_t seconds, std::string& out) {
  out.clear();
  twoDigits(seconds / 3600, out);
  out += ':';
  twoDigits(seconds / 60 % 60, out);
  out += ':';
  twoDigits(seconds % 60, out);
  out += "后回满";
}

void chestCountdownText(int64_t seconds, std::string& out) {
  out = "倒计时:";
  twoDigits(seconds / 60 % 60, out);
  out += ':';
  twoDigits(seconds % 60, out);
}

}  // namespace hub_clock
