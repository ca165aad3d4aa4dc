#pragma once
// An equipment item's main value: the stat its level raises, shown on the detail popup as
// "攻击+N" (types 1 and 2), "防御+N" (type 3) or "血量+N" (type 4), and added to the ship's base
// stats by battle setup for every worn item, beside the talents.
#include <optional>

struct Equip;
class GameManager;

// Which stat an item's main value raises, or nullopt for a type without one.
enum class MainStat { Attack, Defence, HitPoints };
std::optional<MainStat> mainStatOf(const Equip& item);

// The item's main value at `level` (1-based; nullopt: no main stat, or the table has no value).
std::optional<int> equipMainValue(const GameManager& gm, const Equip& item, int level);

// The main values of the worn items at their own levels, by stat.
struct WornMainValues {
  int attack = 0, defence = 0, hp = 0;
};
WornMainValues wornMainValues(const GameManager& gm);
