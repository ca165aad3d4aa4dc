#pragma once
// The weapon systems' per-level steps as data: one row per level of systems 2 to 11.
// InitBullet* reads a row for the cooldowns and sizes a level sets; GenerateButtle* reads
// the same row for what a volley spawns. A new system is a table here plus its projectile.
#include <array>

namespace weapon_rows {

constexpr float kKeep = -1;  // a cooldown, speed or scale the level leaves as it was
constexpr int kNone = -1;    // no equipment attribute

struct Row {
  float cooldown = kKeep;  // seconds before the attribute at cdAttr is taken off
  int cdAttr = kNone;      // equipValue index subtracted from the cooldown
  int copies = 1;          // projectiles per volley
  float scaleX = kKeep, scaleY = kKeep;  // scale given to each copy (or the system's object)
  float speed = kKeep;     // projectile speed (satellites: spin factor of their group)
  int speedAttr = kNone;   // equipValue index of the speed factor 1 + v / 100
  int factorAttr = kNone;  // equipValue index of the damage factor 1 + v / 100
  bool evolved = false;    // the level-5 template or object
  int hits = 0;            // satellites: hits they absorb before they withdraw
};

struct System {
  int number = 0;
  bool primesTimer = false;  // InitBullet sets the timer to the cooldown: a volley next frame
  std::array<Row, 5> levels{};
};

// The row of a system (2 to 11) at a level (1 to 5); nullptr for any other pair.
const Row* row(int system, int level);
// Whether InitBullet of the system sets its timer to its cooldown (false for unknown systems).
bool primesTimer(int system);

// The cooldown a row sets: its base minus equipValue[cdAttr], or `current` when it keeps it.
float cooldownOf(const Row& r, float current);
// 1 + equipValue[i] / 100 for the row's damage factor (1 without one).
float damageFactor(const Row& r);
// The row's speed times its speed factor, or `current` when it keeps it.
float speedOf(const Row& r, float current);

}  // namespace weapon_rows
