/*
 * Adds each hit or kill to its per-key entry and the overall total together; a repeated install
 * returns the existing meter.
 */
#include "battle/core/battle_meter.h"

BattleMeter& BattleMeter::install(sb::Engine& engine) {
  if (BattleMeter* m = of(engine)) return *m;
  return *static_cast<BattleMeter*>(engine.addSystem(std::make_unique<BattleMeter>()));
}

void BattleMeter::hit(const std::string& source, double d) {
  damageBySource[source] += d;
  damage += d;
}

void BattleMeter::kill(int32_t model) {
  ++killsByModel[model];
  ++kills;
}
