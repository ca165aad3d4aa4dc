// The ship's damage rule, shield, death and revival, healing and playfield limits.
#include <cmath>

#include "support/player_fixture.h"

using player_testing::ShipTest;

namespace {

// `expected` is the life lost, not the life left. The rows fit (power * factor + 1) * (1 -
// injury), where the factor is 1 - def / (2 * power) but at least 0.1. Defence 10 against power 10
// gives 10 * 0.5 + 1 = 6; defence 100 hits the floor and gives 10 * 0.1 + 1 = 2.
struct DamageCase {
  float def, power, injury, expected;
};

class PlayerdamageRule : public ShipTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlayerdamageRule, DefenceTakesHalfItsValueAndNeverMoreThanNinetyPercent) {
  const DamageCase c = GetParam();
  Player* p = makeShip(1000, 10, c.def);
  frames(1);
  // Set after the first frame, which folds the equipment into the ship, so that the hit meets
  // exactly this reduction.
  p->injuryTimes = c.injury;
  p->Playerdamage({}, c.power);
  // A life of 1000 keeps every row far from death, so the damage can be read as a difference. The
  // tolerance absorbs float rounding at that size.
  EXPECT_NEAR(1000 - p->Playerlife, c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerdamageRule,
                         ::testing::Values(DamageCase{10, 10, 0, 6},       // factor 0.5
                                           DamageCase{100, 10, 0, 2},      // floor 0.1
                                           DamageCase{10, 10, 0.5f, 3},    // damage reduction
                                           DamageCase{0, 10, 0, 11},       // no defence: power + 1
                                           DamageCase{5, 0, 0, 1},         // zero power: the minimum
                                           DamageCase{0, 0, 0.25f, 0.75f}  // zero power, no defence
                                           ));

TEST_F(ShipTest, ShieldAbsorbsOneWholeHitAndNothingElse) {
  Player* p = makeShip();
  frames(1);
  p->addDun();
  // addDun is called directly here, so the test sets the flag itself; when the ship raises its own
  // shield, both are set.
  p->Dunactivate = true;
  sb::GameObject* shield = p->Dun.get();
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(shield->compareTag("Dun"));
  EXPECT_EQ(shield->parent(), &p->gameObject());

  p->Playerdamage({}, 5000);  // would kill
  EXPECT_FLOAT_EQ(p->Playerlife, 100);
  // The reference reads empty as soon as the shield breaks, while the tag count below still finds
  // the object until the frame ends. Code that asks whether a shield is up has to go by the
  // reference, not by the tag.
  EXPECT_FALSE(p->Dun);
  EXPECT_FALSE(p->Dunactivate);
  EXPECT_FLOAT_EQ(p->dunTime, 0);
  EXPECT_EQ(te->countWithTag("Dun"), 1u);  // destruction lands at the end of the frame
  frames(1);
  EXPECT_EQ(te->countWithTag("Dun"), 0u);

  // With no shield left the ordinary rule applies again: 10 + 1 = 11, and 100 - 11 = 89.
  p->Playerdamage({}, 10);
  EXPECT_FLOAT_EQ(p->Playerlife, 89);
}

// Death needs life below zero. The ship starts with 11 and loses exactly 11, so it stands at 0 and
// lives; the second hit takes it to -11.
TEST_F(ShipTest, ExactlyZeroLifeSurvivesAndTheNextHitKills) {
  Player* p = makeShip(11);
  frames(1);
  p->Playerdamage({}, 10);  // 11 damage
  EXPECT_FLOAT_EQ(p->Playerlife, 0);
  EXPECT_FALSE(p->gameObject().destroyPending());
  p->Playerdamage({}, 10);
  EXPECT_TRUE(p->gameObject().destroyPending());
  frames(1);
  // The ship is only marked for destruction by the hit; it leaves the scene, with the
  // "EnemyDestory" object in its place, once the frame has run.
  EXPECT_EQ(te->findObjectOfType<Player>(), nullptr);
  EXPECT_NE(te->find("EnemyDestory"), nullptr);
}

// The dead ship still exists until the frame ends, so a second hit can reach it. Life goes from 5
// to -6 and must stay there, and the death must not run twice, which would leave two
// "EnemyDestory" objects.
TEST_F(ShipTest, HitsAfterDeathInTheSameFrameAreIgnored) {
  Player* p = makeShip(5);
  frames(1);
  p->Playerdamage({}, 10);
  const float life = p->Playerlife;
  p->Playerdamage({}, 10);
  EXPECT_FLOAT_EQ(p->Playerlife, life);
  frames(1);
  size_t n = 0;
  for (sb::GameObject* r : te->roots()) n += r->name() == "EnemyDestory";
  EXPECT_EQ(n, 1u);
}

// Attribute 42 is the percentage of maximum life given back: 30 % of 100 is 30. `dieTime` counts
// the revival used, so the same attribute does not save the ship again.
TEST_F(ShipTest, FirstDeathRevivesWithTheAttributeShareThenTheSecondEndsTheBattle) {
  setAttr(42, 30);
  Player* p = makeShip(100);
  frames(1);
  p->Playerdamage({}, 200);
  EXPECT_FLOAT_EQ(p->Playerlife, 30);
  EXPECT_EQ(p->dieTime, 1);
  EXPECT_FALSE(p->gameObject().destroyPending());
  p->Playerdamage({}, 200);
  EXPECT_TRUE(p->gameObject().destroyPending());
}

// Attribute 43 changes the revival that attribute 42 grants: life returns to the full 100 instead
// of 30, and attack rises by 20 %, from 10 to 12. Both the current and the initial attack take the
// rise, so later calculations from either one keep it.
TEST_F(ShipTest, BoostedRevivalRestoresFullLifeAndRaisesAttack) {
  setAttr(42, 30);
  setAttr(43, 20);
  Player* p = makeShip(100, 10);
  frames(1);
  p->Playerdamage({}, 200);
  EXPECT_FLOAT_EQ(p->Playerlife, 100);
  EXPECT_FLOAT_EQ(p->oldAtk, 12);
  EXPECT_FLOAT_EQ(p->initAtk, 12);
  EXPECT_FLOAT_EQ(p->bulletpower, 12);  // refreshed at full life
}

TEST_F(ShipTest, WithoutTheReviveAttributeTheFirstDeathEndsTheBattle) {
  setAttr(43, 20);  // the boost alone revives nothing
  Player* p = makeShip(100);
  frames(1);
  p->Playerdamage({}, 200);
  EXPECT_TRUE(p->gameObject().destroyPending());
  // No revival took place, so none is counted.
  EXPECT_EQ(p->dieTime, 0);
}

TEST_F(ShipTest, HalfLifeCountsAsAtLeastHalf) {
  setAttr(40, 50);  // attack bonus at half life or more
  setAttr(41, 20);  // damage reduction below half life
  Player* p = makeShip(100, 10);
  frames(1);
  p->Playerlife = 50;
  // Life is written directly here, so the values that depend on it stay as they were until this
  // call recomputes them.
  p->RefreshHpAboutData();
  // Exactly half still earns attribute 40: 10 * 1.5 = 15. One point lower the bonus goes and
  // attribute 41 takes over, so the two never apply together.
  EXPECT_FLOAT_EQ(p->bulletpower, 15);
  EXPECT_FLOAT_EQ(p->injuryTimes, 0);
  p->Playerlife = 49;
  p->RefreshHpAboutData();
  EXPECT_FLOAT_EQ(p->bulletpower, 10);
  EXPECT_FLOAT_EQ(p->injuryTimes, 0.2f);
}

TEST_F(ShipTest, LostLifeRaisesAttackAndCriticalDamage) {
  setAttr(31, 1);   // +1 % attack per 1 % life lost
  setAttr(32, 50);  // +0.5 critical factor at no life
  setAttr(9, 10);
  Player* p = makeShip(100, 10);
  frames(1);
  p->Playerlife = 50;
  p->RefreshHpAboutData();
  EXPECT_FLOAT_EQ(p->bulletpower, 15);
  // The base 1.5, plus 10 % from attribute 9, plus half of attribute 32's 0.5 because half the
  // life is gone.
  EXPECT_FLOAT_EQ(p->critDamgeTimes, 1.5f + 0.1f + 0.25f);
}

// `cureNum` adds up the life really healed. The clock includes the first frame, so the second wait
// ends at 606 frames, just past 10 s, and each wait of 601 frames spans one more tick. Life goes
// 90, 95, 100, and the third tick adds nothing to the total.
TEST_F(ShipTest, HealingTickEveryTenSecondsNeverPassesTheMaximum) {
  setAttr(44, 5);
  Player* p = makeShip(100);
  frames(1);
  p->Playerlife = 90;
  frames(595, 1.0f / 60);  // just under 10 s
  EXPECT_FLOAT_EQ(p->Playerlife, 90);
  frames(10, 1.0f / 60);
  EXPECT_FLOAT_EQ(p->Playerlife, 95);
  EXPECT_FLOAT_EQ(p->cureNum, 5);
  frames(601, 1.0f / 60);
  EXPECT_FLOAT_EQ(p->Playerlife, 100);
  EXPECT_FLOAT_EQ(p->cureNum, 10);
  frames(601, 1.0f / 60);  // at full life nothing is healed
  EXPECT_FLOAT_EQ(p->cureNum, 10);
}

// One tick heals 10 % of 100, so life goes from 50 to 60 and the total healed is 10 % of the
// maximum. That earns one step of 10 % attack, 10 to 11, and `bulletpower` has to follow in the
// same tick.
TEST_F(ShipTest, HealingFeedsTheHealToAttackBonus) {
  setAttr(44, 10);
  setAttr(45, 10);  // +10 % attack per 10 % of life healed
  Player* p = makeShip(100, 10);
  frames(1);
  p->Playerlife = 50;
  frames(602, 1.0f / 60);
  EXPECT_FLOAT_EQ(p->cureNum, 10);
  EXPECT_FLOAT_EQ(p->oldAtk, 11);
  EXPECT_FLOAT_EQ(p->bulletpower, 11);
}

TEST_F(ShipTest, FirstFrameFoldsTheEquipmentIntoTheShip) {
  setAttr(1, 100);  // firing twice as fast
  setAttr(7, 10);
  setAttr(9, 20);
  setAttr(40, 10);
  Player* p = makeShip(100, 10);
  frames(1);
  // `bulletspeed` is the time between shots, so a higher firing rate makes it smaller.
  EXPECT_FLOAT_EQ(p->bulletspeed, 0.1f);
  // Attribute 7 adds its 10 % to a base chance of 0.05, and attribute 9 below adds 20 % to the
  // base factor of 1.5.
  EXPECT_FLOAT_EQ(p->critTimes, 0.15f);
  EXPECT_FLOAT_EQ(p->critDamgeTimes, 1.7f);
  EXPECT_FLOAT_EQ(p->bulletpower, 11);
  // The full-life bonus of attribute 40 goes into `bulletpower` only; the initial attack stays
  // free of it so that it is not counted twice.
  EXPECT_FLOAT_EQ(p->initAtk, 10);
}

TEST_F(ShipTest, ShieldComesBackDunCDSecondsAfterItBroke) {
  Player* p = makeShip();
  frames(1);
  p->DefLevelUp(111);
  const float cd = p->dunCD;
  ASSERT_GT(cd, 0);
  frames(1);
  ASSERT_TRUE(p->Dun);  // raised on the first frame after the choice
  EXPECT_TRUE(p->Dunactivate);
  p->Playerdamage({}, 10);
  EXPECT_FALSE(p->Dun);
  // The two waits bracket the cooldown: two frames short of it there is no shield yet, and two
  // frames past it the shield is back.
  frames(static_cast<int>(cd * 60) - 2);
  EXPECT_FALSE(p->Dun);
  frames(4);
  EXPECT_TRUE(p->Dun);
}

// `moves` is the value playerlimit2 returns: true when the ship was left where it was, false when
// it had to be put back.
struct DamageLimitCase {
  sb::Vec3 shipAt, expected;
  bool moves;
};

class PlayerLimit : public ShipTest, public ::testing::WithParamInterface<DamageLimitCase> {};

TEST_P(PlayerLimit, MarkersBeyondTheEdgePutTheShipBack) {
  const DamageLimitCase c = GetParam();
  Player* p = makeShip();
  p->transform().setPosition(c.shipAt);
  EXPECT_EQ(p->playerlimit2(), c.moves);
  const sb::Vec3 at = p->transform().position();
  EXPECT_NEAR(at.x, c.expected.x, 2e-3);
  EXPECT_NEAR(at.y, c.expected.y, 2e-3);
  // Wherever it was put, the ship is inside now: the next drag may move it.
  EXPECT_TRUE(p->playerlimit2()) << "the put-back left a marker outside";
}

// Only the axis that is out gets corrected: from (-2.2, 1) the ship goes to x = -2.1 and keeps y =
// 1. The last row lies close to two edges but inside both, so nothing moves.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerLimit,
                         ::testing::Values(DamageLimitCase{{0, 0, 0}, {0, 0, 0}, true},
                                           DamageLimitCase{{-2.2f, 1, 0}, {-2.1f, 1, 0}, false},
                                           DamageLimitCase{{2.2f, -1, 0}, {2.1f, -1, 0}, false},
                                           // y markers 0.4 out: back to 4.1, not 4.2 (the marker would stay out)
                                           DamageLimitCase{{1, 4.2f, 0}, {1, 4.1f, 0}, false},
                                           DamageLimitCase{{1, -4.3f, 0}, {1, -4.1f, 0}, false},
                                           DamageLimitCase{{2.05f, 4.05f, 0}, {2.05f, 4.05f, 0}, true}));

// playerlimit(Horizontal, Vertical): -1 on an axis whose edge marker is beyond its limit while
// the input points further out; reached by tools, which get {"Heng", "vert"} back.
struct AxisLimitCase {
  sb::Vec3 shipAt;
  float horizontal, vertical;
  // -1 means blocked and 0 means free. It is not a direction: the right and top edges give -1 as
  // well.
  int heng, vert;
};

class PlayerAxisLimit : public ShipTest, public ::testing::WithParamInterface<AxisLimitCase> {};

// The answer depends on position and input together. With the left marker out, input -1 is blocked
// but input 1 is free; otherwise a ship past the edge could never come back.
TEST_P(PlayerAxisLimit, BlocksOnlyTheAxisPushingPastItsEdge) {
  const AxisLimitCase c = GetParam();
  Player* p = makeShip();
  p->transform().setPosition(c.shipAt);
  nlohmann::json out;
  std::string err;
  ASSERT_TRUE(te->callOp(*p, "playerlimit", {std::to_string(c.horizontal), std::to_string(c.vertical)}, &out, &err))
      << err;
  // The default of 99 makes a missing key fail; a default of 0 would pass for a free axis.
  EXPECT_EQ(out.value("Heng", 99), c.heng);
  EXPECT_EQ(out.value("vert", 99), c.vert);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerAxisLimit,
                         ::testing::Values(AxisLimitCase{{0, 0, 0}, -1, 1, 0, 0},
                                           AxisLimitCase{{-2.2f, 0, 0}, -1, 0, -1, 0},  // left marker out
                                           AxisLimitCase{{-2.2f, 0, 0}, 1, 0, 0, 0},    // moving back in
                                           AxisLimitCase{{2.2f, 0, 0}, 1, 0, -1, 0},
                                           AxisLimitCase{{0, 4.2f, 0}, 0, 1, 0, -1},    // top marker out
                                           AxisLimitCase{{0, 4.2f, 0}, 0, -1, 0, 0},
                                           AxisLimitCase{{0, -4.3f, 0}, 0, -1, 0, -1},
                                           AxisLimitCase{{-2.2f, -4.3f, 0}, -1, -1, -1, -1}));

// One argument is the power alone, four are x, y, z and then the power. Two arguments fit neither
// form, so the call must fail without touching life. Each accepted hit costs 10 + 1 = 11: 100, 89,
// 78.
TEST_F(ShipTest, ToolsHitTheShipWithOrWithoutAPosition) {
  Player* p = makeShip(100, 10, 0);
  frames(1);
  std::string err;
  ASSERT_TRUE(te->callOp(*p, "Playerdamage", {"10"}, nullptr, &err)) << err;
  EXPECT_FLOAT_EQ(p->Playerlife, 89);
  ASSERT_TRUE(te->callOp(*p, "Playerdamage", {"1", "2", "0", "10"}, nullptr, &err)) << err;
  EXPECT_FLOAT_EQ(p->Playerlife, 78);
  EXPECT_FALSE(te->callOp(*p, "Playerdamage", {"1", "10"}, nullptr, &err));
  EXPECT_FLOAT_EQ(p->Playerlife, 78);
}

}  // namespace
