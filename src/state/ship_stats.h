#pragma once
// The ship's attack, defence and hit points as a battle starts them: ship row 1, plus the
// totals of the last talent step bought and the worn items' main values, times the worn
// equipment's percentage attributes (attack 3, hit points 29, defence 38) as last folded into
// equipValue (RefreshBuffDic).
// The hub shows these; battle setup seeds the ship with the same numbers.
#include "state/game_manager.h"

struct ShipStats {
  float atk = 0, def = 0, hp = 0;
  bool ok = false;  // false without ship row 1 (then all are 0)
};

ShipStats shipStats(const GameManager& gm);
