// Passive skills at every level, the hit-point skill's overshoot, attack skill bookkeeping.
#include "support/player_fixture.h"

using player_testing::ShipTest;

namespace {

// The ship has life 100, attack 10 and defence 20, and its first frame has run. The expected
// values below are worked out from these.
class SkillTest : public ShipTest {
 protected:
  void SetUp() override {
    ShipTest::SetUp();
    p = makeShip(100, 10, 20);
    frames(1);
  }
  Player* p = nullptr;
};

// Each passive skill's field at every level: value list {v1..v5}, field read back, divisor.
struct PassiveCase {
  int skill;
  // A pointer to the member, so one test body can read a different field for each skill.
  float Player::*field;
  // 100 where the table holds percentages, 1 where the field takes the value as it stands.
  float divisor;
};

class PassiveSkill : public SkillTest, public ::testing::WithParamInterface<PassiveCase> {};

TEST_P(PassiveSkill, EveryLevelSetsItsFieldFromItsValue) {
  const PassiveCase c = GetParam();
  const std::vector<float> values{3, 7, 12, 18, 25};
  setValues(c.skill, values);
  for (int level = 1; level <= 5; ++level) {
    p->DefLevelUp(c.skill);
    EXPECT_EQ(p->equipLevellist[static_cast<size_t>(c.skill - 101)], level);
    // Each level replaces the value of the one before: level 3 gives 12 / 100 = 0.12, not the sum
    // of three levels.
    EXPECT_FLOAT_EQ(p->*c.field, values[static_cast<size_t>(level - 1)] / c.divisor) << "level " << level;
  }
  // Taken five times, the skill is still listed once; the candidate lists count entries, so
  // duplicates would use up its places.
  EXPECT_EQ(p->deflist, std::vector<int>{c.skill});
  EXPECT_EQ(*p->equipValuelist(c.skill), values);
}

// Skill 110 has no row because its field also holds the base factor and the attributes; it has its
// own test below.
INSTANTIATE_TEST_SUITE_P(Fields, PassiveSkill,
                         ::testing::Values(PassiveCase{101, &Player::expTimes, 100},
                                           PassiveCase{102, &Player::atkTimes, 100},
                                           PassiveCase{103, &Player::defTimes, 100},
                                           PassiveCase{104, &Player::hpTimes, 100},
                                           PassiveCase{105, &Player::speedTimes, 100},
                                           PassiveCase{106, &Player::injuryTimes, 100},
                                           PassiveCase{107, &Player::goldTimes, 100},
                                           PassiveCase{108, &Player::critTimes, 100},
                                           PassiveCase{109, &Player::stayTimes, 1},
                                           PassiveCase{111, &Player::dunCD, 1}));

TEST_F(SkillTest, AttackSkillRecomputesAttackAtOnceWithTheLostLifeBonus) {
  setAttr(31, 1);
  setValues(102, {20, 40, 60, 80, 100});
  p->Playerlife = 50;
  p->DefLevelUp(102);
  // The bonuses multiply: 10 * 1.2 for the skill, then * 1.5 for the half life lost, makes 18.
  // Adding the percentages would give 17.
  EXPECT_FLOAT_EQ(p->bulletpower, 10 * 1.2f * 1.5f);
}

TEST_F(SkillTest, DefenceSkillScalesTheBaseDefence) {
  setValues(103, {50, 100, 150, 200, 250});
  p->DefLevelUp(103);
  EXPECT_FLOAT_EQ(p->def, 30);
  p->DefLevelUp(103);
  // 20 * 2 = 40. Raising the 30 of the first level by 100 % would give 60.
  EXPECT_FLOAT_EQ(p->def, 40);  // from the base, not compounded
}

TEST_F(SkillTest, HitPointSkillAddsItsWholeBonusAtEveryLevel) {
  setValues(104, {10, 20, 30, 40, 50});
  p->DefLevelUp(104);
  EXPECT_FLOAT_EQ(p->Playerlife, 110);
  EXPECT_FLOAT_EQ(p->playermaxlife, 110);
  p->DefLevelUp(104);
  // The maximum is reckoned from the base of 100, so level 2 makes it 120, but life gains the
  // whole 20 on top of its 110. It ends 10 above the maximum, and the next two tests depend on
  // that.
  EXPECT_FLOAT_EQ(p->Playerlife, 130);
  EXPECT_FLOAT_EQ(p->playermaxlife, 120);
}

TEST_F(SkillTest, HealingTickCapsTheOvershoot) {
  setAttr(44, 5);
  setValues(104, {10, 20, 30, 40, 50});
  p->DefLevelUp(104);
  p->DefLevelUp(104);
  ASSERT_FLOAT_EQ(p->Playerlife, 130);
  frames(602);  // the next heal brings it down to the maximum and books the difference
  EXPECT_FLOAT_EQ(p->Playerlife, 120);
  // The total takes 120 - 130 = -10, so capping the overshoot lowers the amount healed.
  EXPECT_NEAR(p->cureNum, -10, 1e-4);
}

TEST_F(SkillTest, HealPickupCapsTheOvershoot) {
  setValues(104, {10, 20, 30, 40, 50});
  // Uses a ship made from the template, which carries the hit box, instead of the fixture's `p`.
  Player* ship = spawnShip();
  frames(1);
  ship->DefLevelUp(104);
  ship->DefLevelUp(104);
  ASSERT_FLOAT_EQ(ship->Playerlife, 130);
  te->instantiate("BOX/Blood", ship->transform().position());
  frames(3);
  EXPECT_FLOAT_EQ(ship->Playerlife, 120);
  EXPECT_NEAR(ship->cureNum, -10, 1e-4);
}

TEST_F(SkillTest, DamageReductionSkillAddsTheLowLifeAttribute) {
  setAttr(41, 10);
  setValues(106, {10, 20, 30, 40, 50});
  p->Playerlife = 40;
  p->DefLevelUp(106);
  // Skill 0.1 plus attribute 0.1, since life is below half. At full life the second level alone
  // gives the same 0.2, and falling to 40 again makes it 0.3.
  EXPECT_FLOAT_EQ(p->injuryTimes, 0.2f);
  p->Playerlife = 100;
  p->DefLevelUp(106);
  EXPECT_FLOAT_EQ(p->injuryTimes, 0.2f);
  // Falling below half later keeps the skill and adds the attribute again.
  p->Playerlife = 40;
  p->RefreshHpAboutData();
  EXPECT_FLOAT_EQ(p->injuryTimes, 0.3f);
}

TEST_F(SkillTest, CriticalChanceSkillReplacesTheWholeChance) {
  setAttr(7, 30);
  p->critTimes = 0.35f;
  setValues(108, {20, 25, 30, 35, 40});
  p->DefLevelUp(108);
  // The chance becomes 20 / 100. Neither the 0.35 set above nor attribute 7 is added to it.
  EXPECT_FLOAT_EQ(p->critTimes, 0.2f);
}

// The skill and the refresh both write this field and must agree, or the factor would jump at the
// next change of life. At level 1 with a quarter of life lost: 1.5 + 0.2 + 0.1 + 0.25 * 0.4 = 1.9.
TEST_F(SkillTest, CriticalDamageSkillMatchesTheNextRefreshAtEveryLevel) {
  setAttr(9, 10);
  setAttr(32, 40);
  setValues(110, {20, 30, 40, 50, 60});
  p->Playerlife = 75;
  for (int level = 1; level <= 5; ++level) {
    p->DefLevelUp(110);
    // Repeats the list set above: 20 at level 1 up to 60 at level 5.
    const float v = 10 + 10.0f * level;
    EXPECT_FLOAT_EQ(p->critDamgeTimes, 1.5f + v / 100 + 0.1f + 0.25f * 0.01f * 40) << level;
    const float set = p->critDamgeTimes;
    p->RefreshHpAboutData();
    EXPECT_FLOAT_EQ(p->critDamgeTimes, set) << level;
  }
}

TEST_F(SkillTest, ShieldSkillRaisesAShieldOnTheNextFrame) {
  setValues(111, {8, 7, 6, 5, 4});
  p->DefLevelUp(111);
  EXPECT_FLOAT_EQ(p->dunCD, 8);
  // The timer starts at the full cooldown, so the first shield is due at once instead of after 8
  // s.
  EXPECT_FLOAT_EQ(p->dunTime, 8);
  EXPECT_FALSE(p->Dun);
  frames(1);
  EXPECT_TRUE(p->Dun);
}

TEST_F(SkillTest, ShieldsStandStillWhileTheChoiceIsOpen) {
  setValues(111, {8, 7, 6, 5, 4});
  te->time().timeScale = 0;
  p->DefLevelUp(111);
  // Clears the head start the skill gives. 600 frames would be 10 s, longer than the cooldown of
  // 8, so only the stopped time keeps the shield away.
  p->dunTime = 0;
  frames(600);
  EXPECT_FALSE(p->Dun);
}

TEST_F(SkillTest, PassiveSkillBeyondLevelFiveKeepsItsValue) {
  setValues(101, {10, 20, 30, 40, 50});
  for (int i = 0; i < 6; ++i) p->DefLevelUp(101);
  // The level still counts up, but the list has five values, so the field stays at the last one,
  // 50 / 100.
  EXPECT_EQ(p->equipLevellist[0], 6);
  EXPECT_FLOAT_EQ(p->expTimes, 0.5f);
}

TEST_F(SkillTest, NotAPassiveSkillChangesNothing) {
  // 100 and 112 lie just outside the passive ids 101 to 111.
  p->DefLevelUp(100);
  p->DefLevelUp(112);
  EXPECT_TRUE(p->deflist.empty());
}

TEST_F(SkillTest, WeaponSystemsRecordTheirLevelWhenTaken) {
  // Starts at 2 because the main gun, type 1, is in the list from the start. Each weapon is taken
  // twice but must be listed once, in the order first taken.
  for (int type = 2; type <= 11; ++type) {
    p->ATKLevelUp(type);
    p->ATKLevelUp(type);
    EXPECT_EQ(p->buttleLevellist[static_cast<size_t>(type - 1)], 2) << type;
    ASSERT_NE(p->bulletValuelist(type), nullptr);
    EXPECT_EQ(p->bulletValuelist(type)->size(), 5u) << type;
  }
  EXPECT_EQ(p->atklist, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

}  // namespace
