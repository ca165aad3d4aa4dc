// Experience, battle levels and the skills offered on level-up.
#include <algorithm>
#include <numeric>

#include "support/player_fixture.h"

using player_testing::ShipTest;

namespace {

// Every test starts with a ship whose first frame has already run, so the lists and levels a test
// writes are not overwritten by the ship's own start.
class ExpTest : public ShipTest {
 protected:
  void SetUp() override {
    ShipTest::SetUp();
    p = makeShip();
    frames(1);
  }
  // The first SkillData row of an attack skill names its partner passive skill.
  int partner(int id) {
    for (const SkillData& r : gm->skillDatas)
      if (r.ID == id) return r.AssistID;
    // 0 means that no row carries the id. Callers subtract 101 to get an index, so they must pass
    // an id that is in the table.
    return 0;
  }
  // Both ends are included: range(1, 11) has eleven values.
  std::vector<int> range(int a, int b) {
    std::vector<int> v(static_cast<size_t>(b - a + 1));
    std::iota(v.begin(), v.end(), a);
    return v;
  }
  Player* p = nullptr;
};

// The bonus applies to each gain: 4 * 1.5 = 6. The second gain makes 12, the level costs 10, and
// the remaining 2 carry over.
TEST_F(ExpTest, ExperienceBonusAndCarryOver) {
  gm->expDatas = {{1, 10}, {2, 100}};
  p->expTimes = 0.5f;
  p->AddExp(4);
  EXPECT_FLOAT_EQ(p->playerExp, 6);
  EXPECT_EQ(p->playerLevel, 0);
  EXPECT_FLOAT_EQ(te->time().timeScale, 1);
  p->AddExp(4);
  EXPECT_EQ(p->playerLevel, 1);
  EXPECT_FLOAT_EQ(p->playerExp, 2);
  EXPECT_FLOAT_EQ(te->time().timeScale, 0);
  EXPECT_TRUE(p->isBreaking);
}

// Each call checks for one level only, even when the experience would pay for three. The 30 points
// are spent as 20, 10 and 0 left over calls, and a gain of 0 is enough to collect the next level.
// The last call stops for lack of experience, not of table rows.
TEST_F(ExpTest, OneLevelPerKillWhateverTheExperience) {
  gm->expDatas = {{1, 10}, {2, 10}, {3, 10}, {4, 10}};
  p->AddExp(30);
  EXPECT_EQ(p->playerLevel, 1);
  EXPECT_FLOAT_EQ(p->playerExp, 20);
  p->AddExp(0);
  EXPECT_EQ(p->playerLevel, 2);
  p->AddExp(0);
  EXPECT_EQ(p->playerLevel, 3);
  EXPECT_FLOAT_EQ(p->playerExp, 0);
  p->AddExp(0);
  EXPECT_EQ(p->playerLevel, 3);
}

TEST_F(ExpTest, PastTheLastTableRowLevellingStops) {
  gm->expDatas = {{1, 10}};
  p->AddExp(10);
  ASSERT_EQ(p->playerLevel, 1);
  // The first level stopped time and opened a choice. Both are reset by hand so that the checks
  // below show what the second gain does.
  te->time().timeScale = 1;
  p->isBreaking = false;
  p->AddExp(1000);  // no row for level 1 -> 2
  EXPECT_EQ(p->playerLevel, 1);
  EXPECT_FLOAT_EQ(p->playerExp, 1000);
  EXPECT_FLOAT_EQ(te->time().timeScale, 1);
  EXPECT_FALSE(p->isBreaking);
}

TEST_F(ExpTest, FreshBattleOffersAllTwentyTwoSkills) {
  gm->expDatas = {{1, 1}};
  p->AddExp(1);
  ASSERT_NE(p->lastOffer(), nullptr);
  std::vector<int> expected = range(1, 11);
  for (int id : range(101, 111)) expected.push_back(id);
  EXPECT_EQ(*p->lastOffer(), expected);
}

TEST_F(ExpTest, FourWeaponsTakenOnlyTheyAreOfferedAndLevelFiveNeedsThePartner) {
  p->atklist = {1, 3, 5, 7};
  // Weapon levels sit at index id - 1 and passive levels at id - 101. Here weapon 1 is at level 4,
  // 3 at 3, 5 at 4 and 7 at 5.
  p->buttleLevellist = {4, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0};
  p->deflist = {partner(5)};
  p->equipLevellist.assign(11, 0);
  p->equipLevellist[static_cast<size_t>(partner(5) - 101)] = 1;
  // If weapons 1 and 5 shared a partner, taking it for 5 would let 1 through as well, and the
  // expected list would be wrong.
  ASSERT_NE(partner(1), partner(5)) << "the shipped table gives the main gun and the field one partner";
  const std::vector<int> got = p->skillCandidates();
  // Attack skills come first in the candidates, so the first id above 100 ends them.
  const std::vector<int> attacks(got.begin(), std::find_if(got.begin(), got.end(), [](int id) { return id > 100; }));
  EXPECT_EQ(attacks, (std::vector<int>{3, 5}));  // 1 lacks its partner, 7 is at level 5
}

TEST_F(ExpTest, WithFewerThanFourWeaponsUntakenOnesAreOffered) {
  p->atklist = {1, 2};
  p->buttleLevellist = {5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<int> got = p->skillCandidates();
  EXPECT_EQ(std::count(got.begin(), got.end(), 1), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), 2), 0);  // level 4 without its partner
  for (int id : range(3, 11)) EXPECT_EQ(std::count(got.begin(), got.end(), id), 1) << id;
}

TEST_F(ExpTest, FourPassivesTakenOnlyTheyAreOfferedBelowLevelFive) {
  p->atklist = {1, 2, 3, 4};
  p->buttleLevellist = {5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0};
  p->deflist = {104, 101, 110, 111};
  p->equipLevellist = {1, 0, 0, 4, 0, 0, 0, 0, 0, 5, 2};
  // With all four weapons at level 5 only passives remain. They keep the order in which they were
  // taken, not the order of their ids, and 110 drops out at level 5.
  EXPECT_EQ(p->skillCandidates(), (std::vector<int>{104, 101, 111}));
}

TEST_F(ExpTest, FewerThanFourPassivesOffersEveryOneBelowLevelFive) {
  p->atklist = {1, 2, 3, 4};
  p->buttleLevellist = {5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0};
  p->deflist = {101};
  p->equipLevellist = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(p->skillCandidates(), range(102, 111));
}

TEST_F(ExpTest, LevelFortyOpensTheChoiceWithoutAList) {
  // Every level costs 1 and sixty rows are more than enough, so running out of the table cannot
  // explain the missing list at level 40.
  gm->expDatas.assign(60, ExpData{0, 1});
  for (int i = 0; i < 39; ++i) {
    p->AddExp(1);
    p->isBreaking = false;  // the choice is taken before the next level
  }
  ASSERT_EQ(p->playerLevel, 39);
  EXPECT_NE(p->lastOffer(), nullptr);
  p->AddExp(1);
  EXPECT_EQ(p->playerLevel, 40);
  EXPECT_EQ(p->lastOffer(), nullptr);
  EXPECT_FLOAT_EQ(te->time().timeScale, 0);
}

TEST_F(ExpTest, ALevelGainedWhileAChoiceIsOpenWaitsForItsOwnChoice) {
  gm->expDatas.assign(10, ExpData{0, 1});
  p->AddExp(1);
  // A copy, because the list behind the pointer may be replaced by the next offer.
  const std::vector<int> first = *p->lastOffer();
  p->buttleLevellist[1] = 1;  // the open choice is still showing: nothing may replace it
  p->AddExp(1);
  EXPECT_EQ(p->playerLevel, 2);
  EXPECT_EQ(*p->lastOffer(), first);
  // The order matters: the open choice is marked as done and time runs again before ChoiceClosed
  // looks for a level still waiting.
  p->isBreaking = false;  // the card is taken and the battle resumes
  te->time().timeScale = 1;
  p->ChoiceClosed();      // then the waiting level opens its own choice, drawn afresh
  EXPECT_TRUE(p->isBreaking);
  EXPECT_FLOAT_EQ(te->time().timeScale, 0);
  p->isBreaking = false;
  p->ChoiceClosed();  // nothing more is owed
  EXPECT_FALSE(p->isBreaking);
}

TEST_F(ExpTest, ADeadShipCountsTheLevelButOpensNoChoice) {
  gm->expDatas = {{1, 1}};
  p->Playerlife = 0;
  p->AddExp(1);
  EXPECT_EQ(p->playerLevel, 1);
  EXPECT_FLOAT_EQ(te->time().timeScale, 1);
  EXPECT_FALSE(p->isBreaking);
}

}  // namespace
