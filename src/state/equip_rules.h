#pragma once
// The rules of owned equipment shared by the inventory page, the detail popup and the merge
// screen: look-ups by ID, the three sort orders, level caps and prices, the attribute texts, and
// the operations that change the game state (equip, unequip, upgrade, merge). Each operation
// checks everything first, refuses with a log line (and the tip text, for the player) without
// changing anything, or applies every change and saves it.
//
// Owned items live in GameManager::myEquipDatas, a list whose records move when it is sorted or
// changed, so screens hold an item by its ID and look it up when they need it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "state/records.h"

class GameManager;

namespace equip {

constexpr int kSlots = 4;
constexpr int kHighestQuality = 5;  // the quality colours and frames stop at 5
constexpr int kMergeCount = 4;      // a main item and three of material

// ---- Look-ups
Equip* findOwned(GameManager& gm, int id);
const Equip* findOwned(const GameManager& gm, int id);
// Some slot of the worn list holds this ID.
bool isWorn(const GameManager& gm, int id);
// The template of an item's kind, or nullptr.
const Equip* findTemplate(const GameManager& gm, int equipID);

// ---- Sorting: orders 0 (level first), 1 (slot first), 2 (quality first); see compare().
// True when a goes before b under the order (items equal in all four keys compare equal).
bool compare(int order, const Equip& a, const Equip& b);
// Sorts the list in place for orders 0..2; any other order leaves it as it is.
void sortList(std::vector<Equip>& list, int order);

// ---- Levels and qualities
inline int levelCap(int quality) { return quality * 10; }
// Highest quality this item may reach: the colours stop at 5, and quality q needs q - 1
// attribute lines to unlock.
int highestQuality(const Equip& item);
// Gold to raise an item from `level` to level + 1 (nullopt: no price in the table).
std::optional<int> upgradePrice(const GameManager& gm, int level);
// "攻击+{0}" / "防御+{0}" / "血量+{0}" for the item's slot at `level` (nullopt: other types, or the
// table has no value for the level).
std::optional<std::string> mainValueText(const GameManager& gm, const Equip& item, int level);

// ---- Attribute texts
// A value as the attribute texts print it: general format, up to 7 significant digits, no
// trailing zeros (5, 2.5, 0.25).
std::string formatValue(float v);
// The description of attribute `id` (1..46) with the value in place of {0}; nullopt outside 1..46.
std::optional<std::string> attributeText(int id, float value);
// Attribute line i (0..3) of an item as the detail popup shows it: "(解锁)" in the colour of
// quality i + 2 when unlocked (i < quality - 1), else a grey "(未解锁)" before the coloured text.
// nullopt when the item has no valid attribute on that line.
std::optional<std::string> detailLine(const Equip& item, int line);
// The line a merge to quality q + 1 unlocks (line q - 1), in that quality's colour.
std::string mergeUnlockLine(const Equip& merged);

// ---- Operations (all save what they change at once)
// Wears the item in the slot of its type (replacing what was there). False when it cannot, or
// when the change could not be saved (nothing changed then; the player gets "保存失败").
bool equipItem(GameManager& gm, int id);
// Takes the item off (empties the slot of its type); false as for equipItem.
bool unequipItem(GameManager& gm, int id);

struct Outcome {
  bool ok = false;
  std::string tip;  // text for the player's tip when refused ("金币不足"), may be empty
  int newID = 0;    // merge: the new item's ID
};
// One level for gold: refused at the cap ("" tip) or with too little gold ("金币不足").
Outcome upgradeItem(GameManager& gm, int id);
// Merges the main item ids[0] with the material ids[1..3] into one item of the next quality.
// Refused ("材料不足") unless there are four distinct owned items of the main item's kind and
// quality, or ("已达最高品质") when the main item is at its highest quality.
Outcome mergeItems(GameManager& gm, const std::array<int, kMergeCount>& ids);

// ---- Saved data that breaks the rules
// Gives each item sharing an ID with an earlier one the next free number of its kind, and
// empties worn slots whose ID no owned item has (or whose item belongs in another slot, or is
// already worn in an earlier slot). Logs every change and saves what it changed; returns true
// when something changed.
bool repairOwned(GameManager& gm);

}  // namespace equip
