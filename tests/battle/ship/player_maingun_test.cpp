// The main gun: barrels per level for guns 1001, 1002 and 1003, firing rate, the shots.
#include <set>

#include "battle/shots/buttle.h"
#include "battle/shots/laser_buttle.h"
#include "battle/shots/palyer_bullet.h"
#include "support/player_fixture.h"

using player_testing::ShipTest;

namespace {

// Gives the indexes rather than the objects, so a test can compare them with the barrels expected
// at a level. Empty references are skipped.
std::set<size_t> activeOf(const std::vector<sb::ObjRef>& objs) {
  std::set<size_t> on;
  for (size_t i = 0; i < objs.size(); ++i)
    if (objs[i] && objs[i]->activeSelf()) on.insert(i);
  return on;
}

TEST_F(ShipTest, ShipTemplateCarriesHitBoxMarkersAndThreeGuns) {
  Player* p = spawnShip();
  sb::GameObject* hit = p->gameObject().findChild("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->compareTag("player"));
  ASSERT_EQ(p->limit.size(), 4u);
  // The order of the markers is fixed: left, right, top, bottom. The playfield limits depend on
  // it.
  EXPECT_LT(p->limit[0]->transform().position().x, p->limit[1]->transform().position().x);
  EXPECT_GT(p->limit[2]->transform().position().y, p->limit[3]->transform().position().y);
  EXPECT_EQ(p->Buttle1001.size(), 5u);
  EXPECT_EQ(p->Buttle1002.size(), 5u);
  EXPECT_EQ(p->Buttle1003.size(), 5u);
  for (const auto& b : p->Buttle1001) EXPECT_NE(b->getComponent<Palyer_bullet>(), nullptr);
  for (const auto& b : p->Buttle1003) EXPECT_NE(b->getComponent<Laser_buttle>(), nullptr);
  EXPECT_TRUE(p->Buttle3Pos && p->Buttle11 && p->Buttle6_levelMax);
}

TEST_F(ShipTest, Gun1001SwitchesItsBarrelsByLevel) {
  const float values[] = {100, 110, 120, 130, 150};
  setValues(1001, {100, 110, 120, 130, 150});  // before the first frame fetches the list
  Player* p = spawnShip(1001, 10);
  frames(1);
  // Level 2 keeps the single barrel of level 1; what it gains is the firing rate, checked at the
  // end.
  const std::set<size_t> expected[] = {{0}, {0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3, 4}};
  const float speed1 = p->bulletspeed;
  for (int level = 1; level <= 5; ++level) {
    if (level > 1) p->ATKLevelUp(1);
    EXPECT_EQ(p->buttleLevellist[0], level);
    EXPECT_EQ(activeOf(p->Buttle1001), expected[level - 1]) << "level " << level;
    // The level's value is a percentage of the ship's attack: at level 4, 10 * 130 / 100 = 13.
    EXPECT_FLOAT_EQ(p->buttle1power, 10 * values[level - 1] / 100) << "level " << level;
    EXPECT_TRUE(activeOf(p->Buttle1002).empty());
    EXPECT_TRUE(activeOf(p->Buttle1003).empty());
  }
  // Checked after level 5, so it also shows that levels 3 to 5 did not shorten the interval again.
  EXPECT_FLOAT_EQ(p->bulletspeed, speed1 / 1.5f);  // level 2 only
}

TEST_F(ShipTest, MainGunPowerIsFixedAtItsLevelAndTakesTheDamageAttribute) {
  setAttr(0, 50);
  Player* p = spawnShip(1001, 10);
  frames(1);
  // Attack 10 raised by the 50 % of attribute 0. Were the power recomputed on the refresh below,
  // attack 20 would make it 30.
  EXPECT_FLOAT_EQ(p->buttle1power, 15);
  p->oldAtk = 20;
  p->RefreshHpAboutData();
  EXPECT_FLOAT_EQ(p->buttle1power, 15);  // later attack changes wait for the next level
}

// Level n switches on barrels 0 to n - 1, so level 3 gives {0, 1, 2}, unlike gun 1001, whose
// second level adds none.
TEST_F(ShipTest, Gun1002AddsOneBarrelPerLevel) {
  Player* p = spawnShip(1002);
  frames(1);
  for (int level = 1; level <= 5; ++level) {
    if (level > 1) p->ATKLevelUp(1);
    std::set<size_t> want;
    for (size_t i = 0; i < static_cast<size_t>(level); ++i) want.insert(i);
    EXPECT_EQ(activeOf(p->Buttle1002), want) << level;
    EXPECT_TRUE(activeOf(p->Buttle1001).empty());
  }
}

TEST_F(ShipTest, Gun1003ShowsTheLaserOfItsLevelWithTheShipsAttack) {
  Player* p = spawnShip(1003, 12);
  frames(1);
  for (int level = 1; level <= 5; ++level) {
    if (level > 1) p->ATKLevelUp(1);
    // Lasers replace each other instead of adding up: level 3 shows only index 2.
    EXPECT_EQ(activeOf(p->Buttle1003), std::set<size_t>{static_cast<size_t>(level - 1)}) << level;
    // The power is set on all five lasers, including those switched off, so the one shown at the
    // next level already has it.
    for (const auto& l : p->Buttle1003) EXPECT_FLOAT_EQ(l->getComponent<Laser_buttle>()->buttlePower, 12);
  }
}

// Counts the shots one barrel fires over `seconds` (each shot replaces the barrel's `bullet`).
int shotsOver(ShipTest& t, Palyer_bullet& barrel, float seconds, sb::Engine& e) {
  int shots = 0;
  // The shot already out when counting starts is not counted, only those that replace it. One
  // change at most is seen per step, so the count is right only for barrels firing fewer than 60
  // shots a second.
  sb::SlotId last = barrel.bullet.id();
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    e.step(1.0f / 60);
    if (!(barrel.bullet.id() == last)) {
      ++shots;
      last = barrel.bullet.id();
    }
  }
  return shots;
}

TEST_F(ShipTest, LevelTwoFiresOneAndAHalfTimesAsOften) {
  Player* p = spawnShip(1001);
  frames(1);
  auto* barrel = p->Buttle1001[0]->getComponent<Palyer_bullet>();
  const int level1 = shotsOver(*this, *barrel, 6, *te);
  p->ATKLevelUp(1);
  const int level2 = shotsOver(*this, *barrel, 6, *te);
  // Keeps the ratio meaningful: with more than 20 shots, one shot more or less at level 2 moves it
  // by less than 0.05, well inside the tolerance.
  EXPECT_GT(level1, 20);
  EXPECT_NEAR(static_cast<double>(level2) / level1, 1.5, 0.12);
  p->ATKLevelUp(1);  // level 3: two barrels at the new rate
  auto* second = p->Buttle1001[1]->getComponent<Palyer_bullet>();
  // Both barrels fire at the same interval but may be at different points of it when counting
  // starts, hence the one shot of tolerance.
  EXPECT_NEAR(shotsOver(*this, *second, 6, *te), level2, 1);
}

TEST_F(ShipTest, BarrelShotsCarryTheGunsPowerAndTurnAfterTheirFirstStep) {
  Player* p = spawnShip(1001, 10);
  frames(1);
  for (int i = 0; i < 4; ++i) p->ATKLevelUp(1);  // level 5: every barrel
  auto* tilted = p->Buttle1001[4]->getComponent<Palyer_bullet>();
  auto* straight = p->Buttle1001[1]->getComponent<Palyer_bullet>();
  sb::SlotId before = tilted->bullet.id();
  // Stops on the very step that brings a new shot, so the positions read below begin at its start.
  // The limit of 60 steps keeps a silent barrel from hanging the test.
  for (int f = 0; f < 60 && tilted->bullet.id() == before; ++f) te->step(1.0f / 60);
  sb::GameObject* shot = tilted->bullet.get();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name(), "Player1Bullet1_1");  // state 1 fires the evolved shot from level 5
  auto* a = shot->findChild("butlle")->getComponent<angle_buttle>();
  EXPECT_TRUE(a->player);
  EXPECT_FLOAT_EQ(a->buttlePower, p->buttle1power);
  // Only the product of angle and side decides the tilt, so the product is compared, not each
  // factor.
  EXPECT_FLOAT_EQ(a->agnel * a->L, tilted->agnel * tilted->L);
  const sb::Vec3 start = a->transform().position();
  te->step(1.0f / 60);
  const sb::Vec3 first = a->transform().position();
  EXPECT_NEAR(first.x, start.x, 1e-4);  // the first step is straight ahead
  EXPECT_GT(first.y, start.y);
  // The rotation is set during the first step but only steers from the second one on. That is why
  // x is unchanged above and falls below.
  EXPECT_FLOAT_EQ(a->transform().rotation(), tilted->agnel * tilted->L);
  te->step(1.0f / 60);
  EXPECT_LT(a->transform().position().x, first.x);  // tilted left (L = 1): drifts to -x

  // At level 5 this barrel still fires the plain shot, yet with the same power as the evolved one.
  sb::GameObject* plain = straight->bullet.get();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->name(), "Player2Bullet1");
  EXPECT_FLOAT_EQ(plain->findChild("butlle")->getComponent<buttle>()->buttlePower, p->buttle1power);
}

TEST_F(ShipTest, ShotsAreRemovedAtThePlayfieldEdge) {
  sb::GameObject* shot = te->instantiate("PlayerBullet/Player2Bullet1", {0, 3.9f, 0});
  // The reference empties when the object is destroyed, so it can be tested after the shot is
  // gone; the raw pointer could not.
  sb::ObjRef ref = shot;
  frames(3);
  EXPECT_TRUE(ref);
  frames(30);
  EXPECT_FALSE(ref);  // the whole copy goes, not just its "butlle"
}

TEST_F(ShipTest, TheMainGunStopsWhileTheChoiceIsOpen) {
  Player* p = spawnShip(1001);
  frames(1);
  auto* barrel = p->Buttle1001[0]->getComponent<Palyer_bullet>();
  // The steps still run, 120 of them, but with the time scale at 0 no firing interval passes.
  te->time().timeScale = 0;
  EXPECT_EQ(shotsOver(*this, *barrel, 2, *te), 0);
}

}  // namespace
