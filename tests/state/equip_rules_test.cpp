// Equipment rules: quality colours, the three sort orders, attribute texts, upgrade price and
// cap, wearing and taking off, merge eligibility and result, and repairs of broken saved lists;
// every effect read back from the preference store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/log.h"
#include "state/card_item_quality_color.h"
#include "state/equip_rules.h"
#include "support/state_support.h"

namespace {

// Checks the equipment rules in two ways. Colours, sort orders and texts are called directly on
// values or on pieces built by item(), with no game running. Operations that change what the
// player owns use the EquipOps fixture: own() fills the preference store and starts the game, the
// test calls an equip:: function on gm, and the saved...() helpers parse the store again. A change
// made in memory but not written back therefore fails. own() must come first, since gm is null
// until then.
Equip item(int id, int equipID, int type, int quality, int level) {
  Equip e;
  e.ID = id;
  e.EquipID = equipID;
  e.Name = "item" + std::to_string(equipID);
  e.Type = type;
  e.Quality = quality;
  e.Level = level;
  // Ids and values pair up by index: 29 with 10 reads 血量+10%, 38 with 2.5 reads 防御+2.5%. The text
  // of id 7 shows no number, so its value 1 does not appear.
  e.ArmsAttribute = {29, 38, 7, 3};
  e.ArmsAttributeNum = {10, 2.5f, 1, 0.25f};
  return e;
}

// ---- Colours ------------------------------------------------------------------------------------

TEST(QualityColour, TableAndRichTextHex) {
  struct Case {
    int quality;
    sb::Color colour;
    const char* hex;
  };
  // A channel becomes its hex pair by scaling to 255: 0.7607 x 255 is 193.98, rounded to 194,
  // which is C2. Qualities outside 1 to 5 give transparent black, and since the hex text carries
  // no alpha it reads 000000.
  const Case cases[] = {
      {1, {1, 1, 1, 1}, "FFFFFF"},
      {2, {0.5019f, 0.7607f, 0.2705f, 1}, "80C245"},
      {3, {0.2745f, 0.5607f, 0.8509f, 1}, "468FD9"},
      {4, {0.5568f, 0.2274f, 0.8588f, 1}, "8E3ADB"},
      {5, {0.8549f, 0.6549f, 0.2549f, 1}, "DAA741"},
      {0, {0, 0, 0, 0}, "000000"},
      {6, {0, 0, 0, 0}, "000000"},
      {-1, {0, 0, 0, 0}, "000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CardItemQualityColorData::GetQualityColor(c.quality), c.colour) << c.quality;
    EXPECT_EQ(CardItemQualityColorData::RichTextHex(c.quality), c.hex) << c.quality;
  }
}

TEST(QualityColour, HexRoundsHalfToEvenAndClamps) {
  struct Case {
    sb::Color c;
    const char* hex;
  };
  // Clamping has to precede the hex digits: unclamped, 1.5 x 255 is 382.5 and no longer fits two
  // of them, and -0.2 would be negative.
  const Case cases[] = {
      {{0.5f, 0.5f, 0.5f, 1}, "808080"},       // 127.5 -> 128 (even)
      {{1.5f, -0.2f, 2, 1}, "FF00FF"},         // clamped
      {{0.0019f, 0.998f, 0.502f, 1}, "00FE80"}, // 0.48 -> 0, 254.49 -> 254, 128.01 -> 128
  };
  for (const Case& c : cases) EXPECT_EQ(CardItemQualityColorData::RichTextHex(c.c), c.hex);
}

// ---- Sorting --------------------------------------------------------------------------------------

TEST(EquipSort, ThreeOrdersKeyByKeyWithTies) {
  // ID: (EquipID, type, quality, level). 7 and 8 are equal in every key.
  const std::vector<Equip> owned = {item(1, 101, 1, 1, 5), item(2, 301, 3, 2, 5), item(3, 201, 2, 3, 9),
                                    item(4, 102, 1, 3, 5), item(5, 401, 4, 5, 1), item(6, 103, 1, 1, 5),
                                    item(7, 202, 2, 2, 2), item(8, 202, 2, 2, 2)};
  struct Case {
    int order;
    std::vector<std::set<int>> expected;  // groups of IDs in order; a group may come in any order
  };
  // Order 0 traced: item 3 leads with level 9. Items 1, 2, 4 and 6 share level 5, so type 3 puts
  // item 2 last of them, quality 3 puts item 4 first, and EquipID 101 puts item 1 before item 6
  // (103). Level 2 brings 7 and 8, and level 1 leaves item 5 at the end.
  const Case cases[] = {
      // level high, type low, quality high, EquipID low
      {0, {{3}, {4}, {1}, {6}, {2}, {7, 8}, {5}}},
      // type low, level high, quality high, EquipID low
      {1, {{4}, {1}, {6}, {3}, {7, 8}, {2}, {5}}},
      // quality high, level high, type low, EquipID low
      {2, {{5}, {3}, {4}, {2}, {7, 8}, {1}, {6}}},
  };
  for (const Case& c : cases) {
    std::vector<Equip> list = owned;
    equip::sortList(list, c.order);
    size_t at = 0;
    for (const std::set<int>& group : c.expected) {
      std::set<int> got;
      // The index at runs on through the groups, so a group is compared with exactly the positions
      // it should fill; the set hides the order inside it.
      for (size_t k = 0; k < group.size(); ++k) got.insert(list[at++].ID);
      EXPECT_EQ(got, group) << "order " << c.order << " position " << at;
    }
    // Ties compare equal both ways; every other pair is ordered one way only.
    EXPECT_FALSE(equip::compare(c.order, owned[6], owned[7]));
    EXPECT_FALSE(equip::compare(c.order, owned[7], owned[6]));
  }
  // Orders outside 0 to 2 leave the list as it was given.
  for (int order : {-1, 3, 7}) {
    std::vector<Equip> list = owned;
    equip::sortList(list, order);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].ID, owned[i].ID) << "order " << order;
  }
}

// ---- Texts --------------------------------------------------------------------------------------

TEST(EquipTexts, ValuesAttributesAndDetailLines) {
  // 1234567 must come out in full, not in exponent form, and 0.1f must not show the float's hidden
  // digits (0.100000001).
  const std::pair<float, const char*> values[] = {{5, "5"},       {2.5f, "2.5"},         {0.25f, "0.25"}, {10, "10"},
                                                  {0.05f, "0.05"}, {1234567, "1234567"}, {0.1f, "0.1"},   {0, "0"}};
  for (auto [v, s] : values) EXPECT_EQ(equip::formatValue(v), s) << v;

  EXPECT_EQ(equip::attributeText(3, 10), "攻击+10%");
  EXPECT_EQ(equip::attributeText(3, 0.5f), "攻击+0.5%");
  EXPECT_EQ(equip::attributeText(7, 1), "导弹爆炸范围变大");  // no value in the text
  EXPECT_FALSE(equip::attributeText(0, 1));
  EXPECT_FALSE(equip::attributeText(47, 1));

  // Quality 1: four locked lines, each grey "(未解锁)" then the text in the colours of 2, 3, 4, 5.
  Equip q1 = item(1, 101, 1, 1, 1);
  const char* colours[] = {"80C245", "468FD9", "8E3ADB", "DAA741"};
  const char* plain[] = {"血量+10%", "防御+2.5%", "导弹爆炸范围变大", "攻击+0.25%"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(equip::detailLine(q1, i), std::string("<color=#808080>(未解锁)</color><color=#") + colours[i] + ">" +
                                            plain[i] + "</color>");
  // Quality 3: lines 0 and 1 unlocked.
  Equip q3 = item(1, 101, 1, 3, 1);
  EXPECT_EQ(equip::detailLine(q3, 0), "<color=#80C245>(解锁)血量+10%</color>");
  EXPECT_EQ(equip::detailLine(q3, 1), "<color=#468FD9>(解锁)防御+2.5%</color>");
  EXPECT_EQ(equip::detailLine(q3, 2), "<color=#808080>(未解锁)</color><color=#8E3ADB>导弹爆炸范围变大</color>");
  Equip bad = q3;
  bad.ArmsAttribute[1] = 99;
  bad.ArmsAttributeNum.resize(3);
  EXPECT_FALSE(equip::detailLine(bad, 1)) << "an id outside 1..46 keeps the label's text";
  EXPECT_FALSE(equip::detailLine(bad, 3)) << "no value for the line";
}

// ---- Operations through the store -----------------------------------------------------------------

class EquipOps : public ::testing::Test {
 protected:
  // The fixed clock and the last login agree, so no time has elapsed between them whatever the
  // real date. This runs before own(), which starts the game.
  void SetUp() override {
    clock = std::make_unique<state_testing::FixedClock>(1'800'000'000);
    game.prefs().setInt("LastLoginTime", 1'800'000'000);
  }
  // The store has to be filled before game.start(), so that the game starts from these values.
  // worn has one entry per slot, at index type - 1, holding an item ID or 0 for empty. ASSERT_NE
  // needs a function returning void, so the started game is handed over in gm.
  void own(const std::vector<Equip>& items, std::vector<int> worn = {0, 0, 0, 0}, int gold = 0) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const Equip& e : items) a.push_back(e);
    game.prefs().setString("MyEquipData", a.dump());
    game.prefs().setString("MyEquipedlist", nlohmann::json(worn).dump());
    game.prefs().setInt("GoldCount", gold);
    gm = game.start();
    ASSERT_NE(gm, nullptr);
  }
  // What the store holds.
  std::vector<Equip> savedItems() {
    return nlohmann::json::parse(game.prefs().getString("MyEquipData")).get<std::vector<Equip>>();
  }
  std::vector<int> savedWorn() { return nlohmann::json::parse(game.prefs().getString("MyEquipedlist")).get<std::vector<int>>(); }
  int64_t savedGold() { return game.prefs().getInt("GoldCount"); }
  // The result points into a static vector so that it stays valid after the return, but the next
  // call refills that vector: finish with one result before asking for another. An unknown ID
  // gives null.
  const Equip* saved(int id) {
    static std::vector<Equip> keep;
    keep = savedItems();
    for (const Equip& e : keep)
      if (e.ID == id) return &e;
    return nullptr;
  }

  std::unique_ptr<state_testing::FixedClock> clock;
  state_testing::StartedGame game;
  GameManager* gm = nullptr;
};

TEST_F(EquipOps, UpgradeChargesThePriceOfTheCurrentLevelUpToTheCap) {
  own({item(1010000, 101, 1, 1, 1)}, {0, 0, 0, 0}, 0);
  const std::vector<int>& price = gm->equipUpgradeDatas.Price;
  ASSERT_GE(price.size(), 11u);
  int total = 0;
  // Price is indexed by the current level, so going from level 1 to 10 costs entries 1 to 9; entry
  // 0 is not part of the sum.
  for (int lv = 1; lv < 10; ++lv) total += price[static_cast<size_t>(lv)];
  // Exactly enough gold for nine levels.
  gm->AddGold(total);
  for (int lv = 1; lv < 10; ++lv) {
    int64_t before = savedGold();
    equip::Outcome r = equip::upgradeItem(*gm, 1010000);
    ASSERT_TRUE(r.ok) << "level " << lv;
    EXPECT_EQ(savedGold(), before - price[static_cast<size_t>(lv)]);
    EXPECT_EQ(saved(1010000)->Level, lv + 1);
  }
  EXPECT_EQ(savedGold(), 0) << "gold equal to the price is enough";
  // At the cap (quality 1: 10) nothing changes, whatever the gold.
  gm->AddGold(100000);
  // Gold cannot lift the cap: the 100000 stays untouched, and the empty tip tells this refusal
  // from the one for too little gold.
  equip::Outcome capped = equip::upgradeItem(*gm, 1010000);
  EXPECT_FALSE(capped.ok);
  EXPECT_EQ(capped.tip, "");
  EXPECT_EQ(saved(1010000)->Level, 10);
  EXPECT_EQ(savedGold(), 100000);
}

TEST_F(EquipOps, UpgradeWithTooLittleGoldChangesNothing) {
  own({item(1010000, 101, 1, 2, 4)}, {0, 0, 0, 0}, 0);
  int price = gm->equipUpgradeDatas.Price[4];
  // One short of the price at level 4, the largest amount that must still be refused.
  gm->AddGold(price - 1);
  std::string before = game.prefs().getString("MyEquipData");
  equip::Outcome r = equip::upgradeItem(*gm, 1010000);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.tip, "金币不足");
  EXPECT_EQ(savedGold(), price - 1);
  EXPECT_EQ(game.prefs().getString("MyEquipData"), before);
  EXPECT_EQ(gm->myEquipDatas[0].Level, 4);
  EXPECT_FALSE(equip::upgradeItem(*gm, 42).ok) << "no such item";
}

TEST_F(EquipOps, WearingFillsTheSlotOfTheTypeAndReplacesWhatWasThere) {
  own({item(2010000, 201, 2, 1, 1), item(2020000, 202, 2, 1, 1), item(4010000, 401, 4, 1, 1), item(9, 101, 7, 1, 1)});
  struct Step {
    bool wear;
    int id;
    bool ok;
    std::vector<int> worn;
  };
  // The steps run on one game, so a worn list is the result of all steps up to it, and a refused
  // step repeats the list before it. Type 2 fills index 1 and type 4 fills index 3.
  const Step steps[] = {
      {true, 2010000, true, {0, 2010000, 0, 0}},
      {true, 4010000, true, {0, 2010000, 0, 4010000}},
      {true, 2020000, true, {0, 2020000, 0, 4010000}},  // replaces the other type-2 item
      {false, 2020000, true, {0, 0, 0, 4010000}},
      {true, 9, false, {0, 0, 0, 4010000}},        // type 7 names no slot
      {true, 123, false, {0, 0, 0, 4010000}},      // not owned
      {false, 4010000, true, {0, 0, 0, 0}},
  };
  for (const Step& s : steps) {
    bool ok = s.wear ? equip::equipItem(*gm, s.id) : equip::unequipItem(*gm, s.id);
    EXPECT_EQ(ok, s.ok) << s.id;
    EXPECT_EQ(savedWorn(), s.worn) << (s.wear ? "wear " : "take off ") << s.id;
    EXPECT_EQ(gm->myEquipedList, s.worn);
  }
}

TEST_F(EquipOps, MergeMakesOneItemOfTheNextQualityWithTheHighestLevel) {
  std::vector<Equip> owned = {item(1010000, 101, 1, 2, 3), item(1010001, 101, 1, 2, 7), item(1010002, 101, 1, 2, 1),
                              item(1010003, 101, 1, 2, 5), item(1010004, 101, 1, 2, 2)};
  own(owned, {1010001, 0, 0, 0});
  // The first ID is the main item and the other three are material; all four are used up. The
  // level is the highest among them, max(3, 7, 1, 5) = 7, here taken from a material.
  equip::Outcome r = equip::mergeItems(*gm, {1010000, 1010001, 1010002, 1010003});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.newID, 1010000) << "the numbering starts again at EquipID x 10000 once the four are gone";
  std::vector<Equip> items = savedItems();
  // 5 owned - 4 merged + 1 made = 2, with the new item placed after the survivor.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].ID, 1010004);
  const Equip& made = items[1];
  EXPECT_EQ(made.ID, 1010000);
  EXPECT_EQ(made.Quality, 3);
  EXPECT_EQ(made.Level, 7);
  EXPECT_EQ(equip::levelCap(made.Quality), 30);
  EXPECT_EQ(made.ArmsAttribute, owned[0].ArmsAttribute);
  EXPECT_EQ(made.Name, owned[0].Name);
  EXPECT_EQ(savedWorn(), (std::vector<int>{0, 0, 0, 0})) << "worn material leaves its slot; the new item is not worn";
  EXPECT_EQ(equip::mergeUnlockLine(made), "<color=#468FD9>(解锁)防御+2.5%</color>");
}

TEST_F(EquipOps, MergeIdSkipsNumbersStillOwned) {
  own({item(1010000, 101, 1, 1, 1), item(1010001, 101, 1, 1, 1), item(1010002, 101, 1, 1, 1), item(1010003, 101, 1, 1, 1),
       item(1010004, 101, 1, 1, 1)});
  // The result does not keep the main item's ID 1010002: it takes the lowest number from 1010000
  // upwards that is free once the four are removed.
  equip::Outcome r = equip::mergeItems(*gm, {1010002, 1010003, 1010004, 1010001});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.newID, 1010001) << "1010000 is kept, 1010001 is free again";
}

TEST_F(EquipOps, MergeRefusalsChangeNothing) {
  // A valid merge exists among these (1010000, 1010001, 1010002 and 1010004), so the refusals come
  // from the IDs chosen and not from a lack of items.
  std::vector<Equip> owned = {item(1010000, 101, 1, 1, 1), item(1010001, 101, 1, 1, 1), item(1010002, 101, 1, 1, 1),
                              item(1010003, 101, 1, 2, 1), item(1020000, 102, 1, 1, 1), item(1010004, 101, 1, 1, 1),
                              item(5, 103, 1, 5, 50),      item(6, 103, 1, 5, 50),      item(7, 103, 1, 5, 50),
                              item(8, 103, 1, 5, 50)};
  own(owned, {1010000, 0, 0, 0});
  struct Case {
    std::array<int, 4> ids;
    const char* tip;
    const char* why;
  };
  const Case cases[] = {
      {{1010000, 1010001, 1010002, 1010003}, "材料不足", "material of another quality"},
      {{1010000, 1010001, 1010002, 1020000}, "材料不足", "material of another kind"},
      {{1010000, 1010001, 1010002, 1010000}, "材料不足", "the main item as its own material"},
      {{1010000, 1010001, 1010001, 1010002}, "材料不足", "one item chosen twice"},
      {{1010000, 1010001, 1010002, 77}, "材料不足", "an item not owned"},
      {{5, 6, 7, 8}, "已达最高品质", "beyond the highest quality"},
  };
  std::string items = game.prefs().getString("MyEquipData"), worn = game.prefs().getString("MyEquipedlist");
  for (const Case& c : cases) {
    equip::Outcome r = equip::mergeItems(*gm, c.ids);
    EXPECT_FALSE(r.ok) << c.why;
    EXPECT_EQ(r.tip, c.tip) << c.why;
    EXPECT_EQ(game.prefs().getString("MyEquipData"), items) << c.why;
    EXPECT_EQ(game.prefs().getString("MyEquipedlist"), worn) << c.why;
    EXPECT_EQ(gm->myEquipDatas.size(), owned.size()) << c.why;
  }
}

TEST_F(EquipOps, RepairKeepsEveryItemAndEmptiesBrokenSlots) {
  // Two items share 1010000; slot 2 names an item that is gone; slots 3 and 4 hold items of
  // types 1 and 3.
  own({item(1010000, 101, 1, 1, 3), item(1010000, 101, 1, 2, 8), item(1010001, 101, 1, 1, 1), item(3010000, 301, 3, 1, 1)},
      {1010000, 2010000, 1010001, 3010000});
  // Counted after own(), so lines logged while the game starts are left out.
  size_t logFrom = sb::logging::lineCount();
  EXPECT_TRUE(equip::repairOwned(*gm));
  std::vector<Equip> items = savedItems();
  ASSERT_EQ(items.size(), 4u) << "nothing lost";
  std::set<int> ids;
  for (const Equip& e : items) ids.insert(e.ID);
  // The free number is sought against the whole list: 1010001 belongs to an item further down, so
  // the twin has to skip it and take 1010002.
  EXPECT_EQ(ids, (std::set<int>{1010000, 1010001, 1010002, 3010000})) << "the later twin gets the next free number";
  EXPECT_EQ(items[1].ID, 1010002);
  EXPECT_EQ(items[1].Level, 8);
  // Slot 1 keeps 1010000, which still names the first twin.
  EXPECT_EQ(savedWorn(), (std::vector<int>{1010000, 0, 0, 0}));
  size_t next = 0;
  std::vector<std::string> lines = sb::logging::linesSince(logFrom, &next);
  // One renumbered item and three emptied slots match the four lines; rfind from position 0 tests
  // for the prefix.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("equipment:", 0) == 0; }), 4);
  EXPECT_FALSE(equip::repairOwned(*gm)) << "a sound list is left alone";
}

}  // namespace
