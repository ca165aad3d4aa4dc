/*
 * Picks an item's stat from its type, reads the value for a level from that stat's row of
 * equipMainNumDatas, and sums the worn items' values by stat. A type, row or level without a value
 * gives nullopt, which the sum skips, so incomplete data adds nothing.
 */
#include "state/equip_main_value.h"

#include "state/game_manager.h"

std::optional<MainStat> mainStatOf(const Equip& item) {
  switch (item.Type) {
    case 1:
    case 2: return MainStat::Attack;
    case 3: return MainStat::Defence;
    case 4: return MainStat::HitPoints;
    default: return std::nullopt;
  }
}

std::optional<int> equipMainValue(const GameManager& gm, const Equip& item, int level) {
  const std::optional<MainStat> stat = mainStatOf(item);
  if (!stat) return std::nullopt;
  // The table's rows by position: attack, defence, hit points.
  const size_t row = *stat == MainStat::Attack ? 0 : *stat == MainStat::Defence ? 1 : 2;
  if (row >= gm.equipMainNumDatas.size()) return std::nullopt;
  const std::vector<int>& nums = gm.equipMainNumDatas[row].MainNum;
  // Level 1 reads element 0, so a row of 10 numbers serves levels 1 to 10.
  if (level < 1 || static_cast<size_t>(level) > nums.size()) return std::nullopt;
  return nums[static_cast<size_t>(level - 1)];
}

WornMainValues wornMainValues(const GameManager& gm) {
  WornMainValues w;
  for (size_t slot = 0; slot < gm.myEquipedList.size(); ++slot) {
    const int id = gm.myEquipedList[slot];
    if (id == 0) continue;
    const Equip* item = nullptr;
    for (const Equip& e : gm.myEquipDatas)
      if (e.ID == id) {
        item = &e;
        break;
      }
    if (!item) continue;  // a slot naming an item no longer owned
    const std::optional<int> v = equipMainValue(gm, *item, item->Level);
    if (!v) continue;
    // The stat can be dereferenced unchecked: equipMainValue has returned a value, which it does
    // only for types with a stat.
    switch (*mainStatOf(*item)) {
      case MainStat::Attack: w.attack += *v; break;
      case MainStat::Defence: w.defence += *v; break;
      case MainStat::HitPoints: w.hp += *v; break;
    }
  }
  return w;
}
