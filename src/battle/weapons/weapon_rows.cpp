/*
 * Holds the level table of systems 2 to 11 and turns its rows into usable numbers. Callers fetch a
 * row by system and level, then pass it to the cooldown, damage and speed functions, which apply
 * the player's equipment attributes at that moment. The table itself is constant, so a change of
 * equipment shows up at the next call and not in values already handed out. A kept entry returns
 * the caller's current value unchanged.
 */
#include "battle/weapons/weapon_rows.h"

#include "state/game_manager.h"

namespace weapon_rows {
namespace {

// K and N are both -1 but belong to different columns: K stands in cooldown, scale and speed, N in
// the attribute indices.
constexpr float K = kKeep;
constexpr int N = kNone;

// {cooldown, cdAttr, copies, scaleX, scaleY, speed, speedAttr, factorAttr, evolved, hits}
const System kSystems[] = {
    // 2 satellites: cooldown = seconds away, speed = spin factor, hits they absorb
    {2, false, {{{4, 10, 1, K, K, 1, N, 8, false, 5},
                 {K, N, 1, K, K, 1, N, 8, false, 8},
                 {K, N, 1, K, K, 1.5f, N, 8, false, 12},
                 {K, N, 1, 0.75f, 0.75f, K, N, 8, false, 15},
                 {2, 10, 1, 1, 1, K, N, 8, true, 20}}}},
    // 3 bouncing arrows: speed 6 x F(11), power without a factor
    {3, true, {{{15, 12, 1, 0.25f, 0.25f, 6, 11, N, false, 0},
                {K, N, 1, 0.5f, 0.5f, 6, 11, N, false, 0},
                {10, 12, 1, 0.5f, 0.5f, 6, 11, N, false, 0},
                {K, N, 2, 0.5f, 0.5f, 6, 11, N, false, 0},
                {K, N, 4, 0.5f, 0.5f, 6, 11, N, true, 0}}}},
    // 4 seeker ball
    {4, true, {{{5, N, 1, 0.5f, 0.5f, 5, N, 13, false, 0},
                {3, N, 1, 0.5f, 0.5f, 5, N, 13, false, 0},
                {K, N, 1, K, K, 5, N, 13, false, 0},
                {K, N, 1, K, K, 8, N, 13, false, 0},
                {2, N, 1, K, K, 8, N, 13, true, 0}}}},
    // 5 force field: scale of the field; level 5's cooldown is its damage interval
    {5, false, {{{K, N, 1, 0.5f, 0.5f, K, N, N, false, 0},
                 {K, N, 1, 0.75f, 0.75f, K, N, N, false, 0},
                 {K, N, 1, 1, 1, K, N, N, false, 0},
                 {K, N, 1, 1.25f, 1.25f, K, N, N, false, 0},
                 {0.5f, 15, 1, K, K, K, N, N, true, 0}}}},
    // 6 attack ships: cooldown = cycle length
    {6, false, {{{15, 16, 1, K, K, K, N, N, false, 0},
                 {K, N, 1, K, K, K, N, N, false, 0},
                 {K, N, 1, K, K, K, N, N, false, 0},
                 {K, N, 1, K, K, K, N, N, false, 0},
                 {11, 16, 1, K, K, K, N, N, true, 0}}}},
    // 7 missile: scale = blast area
    {7, false, {{{3, 19, 1, 2, 2, K, N, 18, false, 0},
                 {K, N, 1, 2, 2, K, N, 18, false, 0},
                 {K, N, 1, 2, 2, K, N, 18, false, 0},
                 {K, N, 1, 2, 2, K, N, 18, false, 0},
                 {2, 19, 1, 4, 4, K, N, 18, true, 0}}}},
    // 8 fast shots
    {8, true, {{{3, N, 1, K, K, K, N, 20, false, 0},
                {2, N, 1, K, K, K, N, 20, false, 0},
                {1, N, 1, K, K, K, N, 20, false, 0},
                {0.5f, N, 1, K, K, K, N, 20, false, 0},
                {0.2f, N, 1, K, K, K, N, 20, true, 0}}}},
    // 9 vortex: random places
    {9, true, {{{5, N, 1, K, K, K, N, 22, false, 0},
                {K, N, 2, K, K, K, N, 22, false, 0},
                {K, N, 2, 1.5f, 1.5f, K, N, 22, false, 0},
                {2, N, 2, 1.5f, 1.5f, K, N, 22, false, 0},
                {K, N, 2, 1.5f, 1.5f, K, N, 22, true, 0}}}},
    // 10 lightning
    {10, true, {{{5, N, 1, K, K, K, N, 24, false, 0},
                 {K, N, 1, K, K, K, N, 24, false, 0},
                 {2.5f, N, 1, K, K, K, N, 24, false, 0},
                 {1.2f, N, 1, K, K, K, N, 24, false, 0},
                 {K, N, 1, K, K, K, N, 24, true, 0}}}},
    // 11 beam: cooldown = cycle length; scale of the beam
    {11, false, {{{11, 26, 1, K, K, K, N, N, false, 0},
                  {11, 26, 1, 0.2f, 8, K, N, N, false, 0},
                  {11, 26, 1, 0.2f, 11, K, N, N, false, 0},
                  {11, 26, 1, 0.2f, 14, K, N, N, false, 0},
                  {11, 26, 1, K, K, K, N, N, true, 0}}}},
};

// Systems 1 and 12 have no entry, so they give null here as any unknown number does.
const System* find(int system) {
  for (const System& s : kSystems)
    if (s.number == system) return &s;
  return nullptr;
}

// The check has to come first, since kNone is -1 and not a usable index. The 0 it gives is neutral
// in both uses: nothing is subtracted, and the factor stays 1.
float attr(int index) { return index == kNone ? 0.0f : equipAttr(index); }

}  // namespace

// The level is checked before it becomes an index: 1 to 5 map to entries 0 to 4. The pointer
// refers to the static table, so callers may hold it without owning it.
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
  // A kept cooldown is returned as it is, without taking the attribute off a second time.
  // Otherwise, for level 5 of the missile, a base of 2 with attribute 19 at 0.5 gives 1.5.
  return r.cooldown == kKeep ? current : r.cooldown - attr(r.cdAttr);
}

// An attribute of 25 gives 1.25; a row without one gives exactly 1, so callers can multiply
// without a test.
float damageFactor(const Row& r) { return 1 + attr(r.factorAttr) / 100; }

float speedOf(const Row& r, float current) {
  // The percentage applies to the row's speed, not to current: 8 with an attribute of 50 gives 12,
  // whatever the shot had before.
  return r.speed == kKeep ? current : r.speed * (1 + attr(r.speedAttr) / 100);
}

}  // namespace weapon_rows
