#pragma once
// BattleMeter: an optional engine system that counts what happens in a battle for tools (the
// balance simulator): damage dealt to enemies by the kind of projectile that dealt it, kills by
// model. The game runs the same with or without it; nothing in the game reads it.
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine.h"

class BattleMeter : public sb::EngineSystem {
 public:
  static BattleMeter* of(const sb::Engine& engine) { return engine.system<BattleMeter>(); }
  static BattleMeter& install(sb::Engine& engine);

  // A hit on an enemy: `source` names the component type that dealt it ("other" when the hit
  // came from outside a contact handler).
  void hit(const std::string& source, double damage);
  void kill(int32_t model);
  void reset() { *this = BattleMeter(); }

  std::map<std::string, double> damageBySource;
  std::map<int32_t, int> killsByModel;
  int kills = 0;
  double damage = 0;
};
