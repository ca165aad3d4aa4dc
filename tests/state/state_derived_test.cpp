// The fold of worn equipment into buffDic and equipValue, and the shared attribute table.
#include <gtest/gtest.h>

#include "state/attributes.h"
#include "support/state_support.h"

using state_testing::StartedGame;

namespace {

// Builds an item whose two lists run in parallel: values[i] belongs to attrs[i]. The template
// number is derived from the ID, so 1010000 gives 1010000 / 10000 = 101.
Equip item(int id, int quality, std::vector<int> attrs, std::vector<float> values) {
  Equip e;
  e.ID = id;
  e.EquipID = id / 10000;
  e.Quality = quality;
  e.Level = 1;
  e.ArmsAttribute = std::move(attrs);
  e.ArmsAttributeNum = std::move(values);
  return e;
}

// A started game (so the fold runs on the real manager) with the given items owned and worn.
class Fold : public ::testing::Test {
 protected:
  void SetUp() override { gm = game.start(); }
  // Worn entries are IDs of owned items, one per slot, with 0 for an empty slot. Both lists must
  // be in place before the refresh, because the fold looks up each worn ID among the owned items.
  void wear(std::vector<Equip> owned, std::vector<int> worn) {
    gm->myEquipDatas = std::move(owned);
    gm->myEquipedList = std::move(worn);
    gm->RefreshBuffDic();
  }
  // Takes the zero-based index, one less than the attribute id: id 29 is read with at(28).
  float at(int index) const { return gm->equipValue.at(static_cast<size_t>(index)); }
  StartedGame game;
  GameManager* gm = nullptr;
};

}  // namespace

// The item has quality 5 but is only owned, not worn, so it adds nothing. equipValue still gets
// its full 46 entries.
TEST_F(Fold, NoWornItemsGiveFortySixZeros) {
  wear({item(1010000, 5, {1, 2, 3, 4}, {1, 2, 3, 4})}, {0, 0, 0, 0});
  EXPECT_TRUE(gm->buffDic.empty());
  EXPECT_EQ(std::vector<float>(46, 0.0f), gm->equipValue);
}

TEST_F(Fold, QualityOneContributesNothing) {
  wear({item(1010000, 1, {2, 29, 8}, {10, 15, 5})}, {1010000, 0, 0, 0});
  EXPECT_TRUE(gm->buffDic.empty());
  EXPECT_EQ(std::vector<float>(46, 0.0f), gm->equipValue);
}

// Quality q unlocks the first q - 1 attributes, so quality 3 gives ids 2 and 29 while id 8 at
// index 7 stays at zero.
TEST_F(Fold, QualityThreeUnlocksTheFirstTwoAttributes) {
  wear({item(1010000, 3, {2, 29, 8}, {10, 15, 5})}, {1010000, 0, 0, 0});
  EXPECT_FLOAT_EQ(10, at(1));
  EXPECT_FLOAT_EQ(15, at(28));
  EXPECT_FLOAT_EQ(0, at(7));
  EXPECT_EQ((std::map<int, float>{{2, 10}, {29, 15}}), gm->buffDic);
}

TEST_F(Fold, TwoWornItemsWithTheSameAttributeAddUp) {
  wear({item(3010000, 2, {29}, {15}), item(4010000, 4, {38, 29, 1}, {3, 5, 7})}, {0, 0, 3010000, 4010000});
  // 15 from the quality 2 item and 5 from the second attribute of the quality 4 item.
  EXPECT_FLOAT_EQ(20, at(28));
  EXPECT_FLOAT_EQ(3, at(37));
  EXPECT_FLOAT_EQ(7, at(0));
}

TEST_F(Fold, ASlotWithoutAnOwnedItemIsSkipped) {
  // 1010001 is not owned and sits in the first slot, so the fold has to go on to the second slot
  // after the miss.
  wear({item(1010000, 2, {3}, {8})}, {1010001, 1010000, 0, 0});
  EXPECT_FLOAT_EQ(8, at(2));
  EXPECT_EQ(1u, gm->buffDic.size());
}

TEST_F(Fold, OwnedItemsOutsideTheRulesDoNotBreakTheFold) {
  // A saved item with a bad attribute id and fewer attributes than its quality unlocks.
  wear({item(1010000, 5, {99, 0, 31}, {1, 1, 12})}, {1010000, 0, 0, 0});
  ASSERT_EQ(46u, gm->equipValue.size());
  EXPECT_FLOAT_EQ(12, at(30));
  EXPECT_EQ((std::map<int, float>{{31, 12}}), gm->buffDic);
}

// A refresh that only added to the old totals would leave the 8 of the removed item behind.
TEST_F(Fold, RefreshStartsOverEachBattle) {
  wear({item(1010000, 2, {3}, {8})}, {1010000, 0, 0, 0});
  gm->myEquipedList = {0, 0, 0, 0};
  gm->RefreshBuffDic();
  EXPECT_FLOAT_EQ(0, at(2));
  EXPECT_TRUE(gm->buffDic.empty());
}

TEST(ArmsAttributes, TableFixesIdIndexAndText) {
  const auto& table = armsAttributes();
  for (int id = 1; id <= 46; ++id) {
    const ArmsAttributeInfo* a = findArmsAttribute(id);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(id, a->id);
    EXPECT_EQ(id - 1, a->index);
    // The lookup returns the entry of the shared table itself, not a copy.
    EXPECT_EQ(&table[static_cast<size_t>(id - 1)], a);
    // Ids 5, 6 and 7 are the only ones without a battle effect.
    EXPECT_EQ(id < 5 || id > 7, a->battleEffect) << id;
  }
  EXPECT_EQ(nullptr, findArmsAttribute(0));
  EXPECT_EQ(nullptr, findArmsAttribute(47));
  EXPECT_EQ("血量+{0}%", findArmsAttribute(29)->description);
  EXPECT_EQ(AttributeUnit::Seconds, findArmsAttribute(11)->unit);
  EXPECT_EQ(AttributeUnit::Switch, findArmsAttribute(30)->unit);
  EXPECT_EQ(34, equipIndex(ArmsAttributeId::BossDamage));
}
