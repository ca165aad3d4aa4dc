#include "battle/weapons/weapon_rows.h"

#include "battle/weapons/weapon_rows_table.h"
#include "state/game_manager.h"

namespace weapon_rows {
namespace {

const System* find(int system) {
  for (const System& s : table::kSystems)
    if (s.number == system) return &s;
  return nullptr;
}

float attr(ArmsAttributeId id) { return id == kNoAttribute ? 0.0f : equipAttr(id); }

}  // namespace

const Row* row(int system, int level) {
  const System* s = find(system);
  if (!s || level < 1 || level > 5) return nullptr;
  return &s->levels[static_cast<size_t>(level - 1)];
}

bool primesTimer(int system) {
  const System* s = find(system);
  return s && s->primesTimer;
}

float cooldownOf(const Row& r, float current) {
  return r.cooldown == kKeep ? current : r.cooldown - attr(r.cdAttr);
}

float damageFactor(const Row& r) { return 1 + attr(r.factorAttr) / 100; }

float speedOf(const Row& r, float current) {
  return r.speed == kKeep ? current : r.speed * (1 + attr(r.speedAttr) / 100);
}

}  // namespace weapon_rows
