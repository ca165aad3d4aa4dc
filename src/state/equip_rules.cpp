/*
 * Keeps the rules for the equipment lists in GameManager: myEquipDatas holds the owned items, and
 * myEquipedList one item ID per slot, 0 for empty. Look-ups, ordering and texts only read;
 * wearing, upgrading, merging and repairing change the lists and then save them. Upgrades and
 * merges run their checks first, then hand the change to Purchase and pass on its result. ID names
 * one owned piece and EquipID its kind. Pointers from findOwned last only until myEquipDatas
 * grows, shrinks or is reordered.
 */
#include "state/equip_rules.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/format.h"
#include "platform/log.h"
#include "state/attributes.h"
#include "state/card_item_quality_color.h"
#include "state/equip_main_value.h"
#include "state/game_manager.h"
#include "state/purchase.h"

namespace equip {

// ---- Look-ups -------------------------------------------------------------------------------

Equip* findOwned(GameManager& gm, int id) {
  for (Equip& e : gm.myEquipDatas)
    if (e.ID == id) return &e;
  return nullptr;
}

const Equip* findOwned(const GameManager& gm, int id) {
  for (const Equip& e : gm.myEquipDatas)
    if (e.ID == id) return &e;
  return nullptr;
}

bool isWorn(const GameManager& gm, int id) {
  // 0 marks an empty slot, so without this test ID 0 would count as worn whenever a slot is free.
  if (id == 0) return false;
  for (int w : gm.myEquipedList)
    if (w == id) return true;
  return false;
}

const Equip* findTemplate(const GameManager& gm, int equipID) {
  for (const Equip& t : gm.equipDatas)
    if (t.EquipID == equipID) return &t;
  return nullptr;
}

// ---- Sorting ----------------------------------------------------------------------------------

bool compare(int order, const Equip& a, const Equip& b) {
  // Each key as (value, higher first?) in the order's sequence.
  auto key = [](const Equip& e, char k) {
    switch (k) {
      case 'L': return e.Level;
      case 'T': return e.Type;
      case 'Q': return e.Quality;
      default: return e.EquipID;
    }
  };
  // Level and quality sort high first, type and EquipID low first. In order 0 a level 5 item of
  // type 3 precedes a level 4 item of type 1, since type decides only between equal levels.
  static constexpr const char* kOrders[3] = {"LTQE", "TLQE", "QLTE"};
  if (order < 0 || order > 2) return false;
  for (const char* k = kOrders[order]; *k; ++k) {
    int va = key(a, *k), vb = key(b, *k);
    if (va == vb) continue;
    bool higherFirst = *k == 'L' || *k == 'Q';
    return higherFirst ? va > vb : va < vb;
  }
  // Items equal in all four keys compare false both ways, as std::sort requires; their order among
  // themselves is unspecified.
  return false;
}

void sortList(std::vector<Equip>& list, int order) {
  if (order < 0 || order > 2) return;
  std::sort(list.begin(), list.end(), [order](const Equip& a, const Equip& b) { return compare(order, a, b); });
}

// ---- Levels and qualities -------------------------------------------------------------------

int highestQuality(const Equip& item) {
  // Each attribute line stands for one quality above the first: three lines allow quality 4, none
  // only quality 1. The shorter list counts because a line needs both an id and a number.
  size_t lines = std::min(item.ArmsAttribute.size(), item.ArmsAttributeNum.size());
  return static_cast<int>(std::min<size_t>(kHighestQuality, lines + 1));
}

std::optional<int> upgradePrice(const GameManager& gm, int level) {
  const std::vector<int>& price = gm.equipUpgradeDatas.Price;
  // Indexed by the current level itself, not level - 1 as in equipMainValue: going from level 3 to
  // 4 costs Price[3].
  if (level < 0 || static_cast<size_t>(level) >= price.size()) return std::nullopt;
  return price[static_cast<size_t>(level)];
}

std::optional<std::string> mainValueText(const GameManager& gm, const Equip& item, int level) {
  const std::optional<MainStat> stat = mainStatOf(item);
  const std::optional<int> value = equipMainValue(gm, item, level);
  if (!stat || !value) return std::nullopt;
  const char* pattern = *stat == MainStat::Attack ? "攻击+{0}" : *stat == MainStat::Defence ? "防御+{0}" : "血量+{0}";
  return sb::format(pattern, *value);
}

// ---- Attribute texts --------------------------------------------------------------------------

std::string formatValue(float v) {
  char buf[32];
  // Seven significant digits hide the float's rounding noise, so 0.1f prints as 0.1. Large values
  // take an exponent, and 1e10 ends up as 1E+10.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string s(buf);
  for (char& c : s)
    if (c == 'e') c = 'E';
  if (s == "-0") s = "0";
  return s;
}

std::optional<std::string> attributeText(int id, float value) {
  const ArmsAttributeInfo* info = findArmsAttribute(id);
  if (!info) return std::nullopt;
  return sb::format(info->description, formatValue(value));
}

std::optional<std::string> detailLine(const Equip& item, int line) {
  if (line < 0 || static_cast<size_t>(line) >= item.ArmsAttribute.size() ||
      static_cast<size_t>(line) >= item.ArmsAttributeNum.size())
    return std::nullopt;
  std::optional<std::string> plain = attributeText(item.ArmsAttribute[static_cast<size_t>(line)],
                                                   item.ArmsAttributeNum[static_cast<size_t>(line)]);
  if (!plain) return std::nullopt;
  std::string c = CardItemQualityColorData::RichTextHex(line + 2);
  if (line >= item.Quality - 1) {
    std::string grey = CardItemQualityColorData::RichTextHex(sb::Color{0.5f, 0.5f, 0.5f, 1});
    return "<color=#" + grey + ">(未解锁)</color><color=#" + c + ">" + *plain + "</color>";
  }
  return "<color=#" + c + ">(解锁)" + *plain + "</color>";
}

std::string mergeUnlockLine(const Equip& merged) {
  int line = merged.Quality - 2;  // the old quality q unlocked lines 0..q-2; q + 1 adds q - 1
  std::string plain;
  if (line >= 0 && static_cast<size_t>(line) < merged.ArmsAttribute.size() &&
      static_cast<size_t>(line) < merged.ArmsAttributeNum.size())
    plain = attributeText(merged.ArmsAttribute[static_cast<size_t>(line)], merged.ArmsAttributeNum[static_cast<size_t>(line)])
                .value_or("");
  return "<color=#" + CardItemQualityColorData::RichTextHex(merged.Quality) + ">(解锁)" + plain + "</color>";
}

// ---- Operations -------------------------------------------------------------------------------

namespace {

bool validSlotType(int type) { return type >= 1 && type <= kSlots; }

void ensureFourSlots(GameManager& gm) {
  // A short list is padded with empty slots and a long one loses its tail, so indexing by type - 1
  // stays in range.
  if (gm.myEquipedList.size() != kSlots) gm.myEquipedList.resize(kSlots, 0);
}

}  // namespace

bool equipItem(GameManager& gm, int id) {
  const Equip* item = findOwned(gm, id);
  if (!item) {
    sb::log("equipment: cannot wear item " + std::to_string(id) + ": no owned item has that ID");
    return false;
  }
  if (!validSlotType(item->Type)) {
    sb::log("equipment: cannot wear item " + std::to_string(id) + ": its type " + std::to_string(item->Type) +
            " names no slot (1 to 4)");
    return false;
  }
  ensureFourSlots(gm);
  // The type picks the slot, so the ID worn there before is simply overwritten; that item stays in
  // the owned list.
  gm.myEquipedList[static_cast<size_t>(item->Type - 1)] = id;
  return gm.SaveEquipedData();  // not saved: the slot is as it was, and the player is told
}

bool unequipItem(GameManager& gm, int id) {
  const Equip* item = findOwned(gm, id);
  if (!item || !validSlotType(item->Type)) {
    sb::log("equipment: cannot take off item " + std::to_string(id) + ": " +
            (item ? "its type names no slot" : "no owned item has that ID"));
    return false;
  }
  ensureFourSlots(gm);
  gm.myEquipedList[static_cast<size_t>(item->Type - 1)] = 0;
  return gm.SaveEquipedData();  // not saved: the slot is as it was, and the player is told
}

Outcome upgradeItem(GameManager& gm, int id) {
  Equip* item = findOwned(gm, id);
  if (!item) {
    sb::log("equipment: cannot upgrade item " + std::to_string(id) + ": no owned item has that ID");
    return {};
  }
  if (item->Level >= levelCap(item->Quality)) return {};  // at the cap: nothing to do
  std::optional<int> price = upgradePrice(gm, item->Level);
  if (!price || *price < 0) {
    sb::log("equipment: no upgrade price for level " + std::to_string(item->Level) + " in EquipUpgradeData");
    return {};
  }
  // Gold and the new level are saved together (one transaction of the purchase path).
  PurchaseResult r = Purchase("equipment upgrade of " + std::to_string(id))
                         .gold(*price)
                         .apply([id](GameManager& g) {
                           // Looks the item up again by ID in the manager passed in, so the change
                           // does not depend on the pointer taken before the purchase.
                           if (Equip* e = findOwned(g, id)) e->Level += 1;
                           g.SaveEquipData();
                         })
                         .Buy(gm);
  return {r.ok, r.tip, 0};
}

// ids[0] is the main item, which sets kind, name, attributes and quality; the others are material.
// The checks all run before either list is touched, so a merge they refuse leaves no trace.
Outcome mergeItems(GameManager& gm, const std::array<int, kMergeCount>& ids) {
  // Checks: four distinct owned items, the material of the main item's kind and quality.
  const Equip* items[kMergeCount] = {};
  for (int k = 0; k < kMergeCount; ++k) {
    items[k] = findOwned(gm, ids[static_cast<size_t>(k)]);
    if (!items[k]) {
      sb::log("merge: refused, slot " + std::to_string(k) + " holds no owned item (ID " +
              std::to_string(ids[static_cast<size_t>(k)]) + ")");
      return {false, "材料不足", 0};
    }
    // Comparing with the earlier choices covers each pair once. Without it one owned item could
    // fill several places.
    for (int j = 0; j < k; ++j)
      if (ids[static_cast<size_t>(j)] == ids[static_cast<size_t>(k)]) {
        sb::log("merge: refused, item " + std::to_string(ids[static_cast<size_t>(k)]) + " is chosen twice" +
                (j == 0 ? " (as the main item and as material)" : ""));
        return {false, "材料不足", 0};
      }
  }
  const Equip& main = *items[0];
  for (int k = 1; k < kMergeCount; ++k)
    if (items[k]->EquipID != main.EquipID || items[k]->Quality != main.Quality) {
      sb::log("merge: refused, material " + std::to_string(items[k]->ID) + " is not of the main item's kind and quality");
      return {false, "材料不足", 0};
    }
  if (main.Quality >= highestQuality(main)) {
    sb::log("merge: refused, item " + std::to_string(main.ID) + " is at its highest quality " + std::to_string(main.Quality));
    return {false, "已达最高品质", 0};
  }
  // New IDs start at EquipID * 10000, and the bound keeps 9999 further numbers within int: the
  // largest EquipID accepted is 214747, whose range ends at 2147479999.
  if (main.EquipID < 0 || main.EquipID > (std::numeric_limits<int>::max() - 9999) / 10000) {
    sb::log("merge: refused, EquipID " + std::to_string(main.EquipID) + " cannot number an owned item");
    return {false, "", 0};
  }

  // The new item, from the main item.
  Equip made;
  // Copied now because the change below erases the item that main refers to.
  made.EquipID = main.EquipID;
  made.Name = main.Name;
  made.Type = main.Type;
  made.ArmsAttribute = main.ArmsAttribute;
  made.ArmsAttributeNum = main.ArmsAttributeNum;
  made.Quality = main.Quality + 1;
  // Keeps the highest level met, so a material's higher level is not lost to a lower main item.
  for (const Equip* it : items) made.Level = std::max(made.Level, it->Level);

  // Worn material comes off, the four leave the owned list and the new item joins it; both lists
  // are saved in one transaction of the purchase path, so a merge is kept whole or not at all.
  int newID = 0;
  auto change = [&](GameManager& g) {
    ensureFourSlots(g);
    for (int id : ids) {
      // A slot left holding a consumed ID could come to name the new item, which may be given the
      // same number below.
      for (size_t s = 0; s < g.myEquipedList.size(); ++s)
        if (g.myEquipedList[s] == id) {
          g.myEquipedList[s] = 0;
          sb::log("merge: item " + std::to_string(id) + " was worn in slot " + std::to_string(s + 1) +
                  "; the slot is empty now");
          break;
        }
    }
    auto consumed = [&](const Equip& e) { return std::find(ids.begin(), ids.end(), e.ID) != ids.end(); };
    g.myEquipDatas.erase(std::remove_if(g.myEquipDatas.begin(), g.myEquipDatas.end(), consumed), g.myEquipDatas.end());
    // Searched after the erase, so the consumed items' numbers are free again. EquipID 12 tries
    // 120000, then 120001 and so on until no owned item has the number.
    int candidate = made.EquipID * 10000;
    while (findOwned(g, candidate)) ++candidate;
    made.ID = newID = candidate;
    g.myEquipDatas.push_back(made);
    g.SaveEquipData();
    g.SaveEquipedData();
  };
  PurchaseResult r = Purchase("equipment merge of " + std::to_string(main.ID)).apply(change).Buy(gm);
  if (!r.ok) return {false, r.tip, 0};
  // newID was filled in by the change during Buy; main and items must not be read any more, since
  // their items are gone.
  return {true, "", newID};
}

// ---- Saved data that breaks the rules -------------------------------------------------------

bool repairOwned(GameManager& gm) {
  // IDs are made unique first and the worn slots checked second, so a slot naming a shared ID is
  // judged by the item that kept it.
  bool ownedChanged = false, wornChanged = false;
  // Duplicate IDs: the first keeps it, later ones get the next free number of their kind.
  std::vector<int> seen;
  seen.reserve(gm.myEquipDatas.size());
  for (size_t i = 0; i < gm.myEquipDatas.size(); ++i) {
    Equip& e = gm.myEquipDatas[i];
    if (std::find(seen.begin(), seen.end(), e.ID) == seen.end()) {
      seen.push_back(e.ID);
      continue;
    }
    // An EquipID outside the range mergeItems accepts would overflow or go negative here, so the
    // search starts at 1 instead.
    int candidate = e.EquipID >= 0 && e.EquipID <= (std::numeric_limits<int>::max() - 9999) / 10000 ? e.EquipID * 10000 : 1;
    auto taken = [&](int id) {
      // Scans the whole list, so an ID held by an item not yet visited is left alone: with 50000,
      // 50000 and 50001 of EquipID 5, the second becomes 50002.
      return std::any_of(gm.myEquipDatas.begin(), gm.myEquipDatas.end(), [id](const Equip& o) { return o.ID == id; });
    };
    while (taken(candidate) && candidate < std::numeric_limits<int>::max()) ++candidate;
    sb::log("equipment: saved items share the ID " + std::to_string(e.ID) + "; the later one (" + e.Name +
            ") is renumbered " + std::to_string(candidate));
    e.ID = candidate;
    seen.push_back(candidate);
    ownedChanged = true;
  }
  // Worn slots: an ID must be owned, belong in that slot, and be worn once.
  ensureFourSlots(gm);
  for (size_t s = 0; s < gm.myEquipedList.size(); ++s) {
    int id = gm.myEquipedList[s];
    if (id == 0) continue;
    const Equip* item = findOwned(gm, id);
    const char* why = nullptr;
    if (!item) why = "no owned item has that ID";
    else if (item->Type != static_cast<int>(s) + 1) why = "the item belongs in another slot";
    else
      for (size_t t = 0; t < s; ++t)
        if (gm.myEquipedList[t] == id) why = "it is already worn in an earlier slot";
    if (!why) continue;
    sb::log("equipment: worn slot " + std::to_string(s + 1) + " held item " + std::to_string(id) + " but " + why +
            "; the slot is empty now");
    // Emptied at once, so later slots are judged against the repaired list: a type 2 item in slots
    // 1 and 2 loses slot 1 and keeps slot 2.
    gm.myEquipedList[s] = 0;
    wornChanged = true;
  }
  // Resizing to four slots sets neither flag, so on its own it causes no save and the result is
  // false.
  if (ownedChanged) gm.SaveEquipData();
  if (wornChanged) gm.SaveEquipedData();
  return ownedChanged || wornChanged;
}

}  // namespace equip
