// The weapon systems' level steps: what InitBullet2..11 set from the rows at every level, with
// and without the equipment attributes that shorten the cooldowns.
#include <gtest/gtest.h>

#include "battle/weapons/weapon_rows.h"
#include "support/player_fixture.h"

using player_testing::ShipTest;

namespace {

// Levels ships up by direct calls and reads back the cooldown, timer and level fields, then
// queries the weapon_rows table without a ship. The table-driven test reaches a system's fields by
// number through cdOf and timerOf, so a new Step row needs a matching case in both. No test here
// steps a frame itself, so a timer is compared with just what the level step wrote.
class WeaponRowsTest : public ShipTest {};

struct Step {
  int system;
  int attr;  // the attribute worn (-1: none)
  float attrValue;
  // Expected values have the attribute already taken off: system 3 with attribute 12 at 2 gives 15
  // - 2 = 13 at level 1 and 10 - 2 = 8 at level 3.
  float cd[5];     // the cooldown after taking levels 1..5 one by one
  bool primes;     // the timer stands at the cooldown after each level
};

// System 11 is served by default, so a number without a case, 5 for instance, would silently give
// the beam's cooldown.
float& cdOf(Player& p, int system) {
  switch (system) {
    case 2: return p.buttle2CD;
    case 3: return p.Buttle3CD;
    case 4: return p.Buttle4CD;
    case 6: return p.buttle6CD;
    case 7: return p.Buttle7CD;
    case 8: return p.Buttle8CD;
    case 9: return p.Buttle9CD;
    case 10: return p.Buttle10CD;
    default: return p.buttle11CD;
  }
}
// Returns a reference because the test also writes through it, planting a marker before each level
// step.
float& timerOf(Player& p, int system) {
  switch (system) {
    case 2: return p.buttle2CloseTime;
    case 3: return p.buttle3Time;
    case 4: return p.buttle4Time;
    case 6: return p.buttle6Time;
    case 7: return p.buttle7Time;
    case 8: return p.buttle8Time;
    case 9: return p.buttle9Time;
    case 10: return p.buttle10Time;
    default: return p.buttle11CloseTime;
  }
}

TEST_F(WeaponRowsTest, CooldownsPerLevel) {
  const Step steps[] = {
      {2, -1, 0, {4, 4, 4, 4, 2}, true},
      {2, 10, 1, {3, 3, 3, 3, 1}, true},
      {3, -1, 0, {15, 15, 10, 10, 10}, true},
      {3, 12, 2, {13, 13, 8, 8, 8}, true},
      {4, -1, 0, {5, 3, 3, 3, 2}, true},
      {6, -1, 0, {15, 15, 15, 15, 11}, false},
      {6, 16, 3, {12, 12, 12, 12, 8}, false},
      {7, -1, 0, {3, 3, 3, 3, 2}, false},
      {7, 19, 0.5f, {2.5f, 2.5f, 2.5f, 2.5f, 1.5f}, false},
      {8, -1, 0, {3, 2, 1, 0.5f, 0.2f}, true},
      {9, -1, 0, {5, 5, 5, 2, 2}, true},
      {10, -1, 0, {5, 5, 2.5f, 1.2f, 1.2f}, true},
      {11, -1, 0, {11, 11, 11, 11, 11}, true},
      {11, 26, 4, {7, 7, 7, 7, 7}, true},
  };
  for (const Step& s : steps) {
    // Clears the previous row's attribute; without this its shortening would carry over into the
    // next row.
    gm->equipValue.assign(46, 0.0f);
    if (s.attr >= 0) setAttr(s.attr, s.attrValue);
    Player* p = makeShip();
    for (int level = 1; level <= 5; ++level) {
      timerOf(*p, s.system) = -7;  // a value no level step writes
      p->ATKLevelUp(s.system);
      // Levels are stored at system - 1. The assert stops the test here because s.cd[level - 1] is
      // only the right expectation if the step raised the level by exactly one.
      ASSERT_EQ(p->buttleLevellist[static_cast<size_t>(s.system - 1)], level);
      EXPECT_FLOAT_EQ(cdOf(*p, s.system), s.cd[level - 1]) << "system " << s.system << " level " << level;
      if (s.primes)
        EXPECT_FLOAT_EQ(timerOf(*p, s.system), s.cd[level - 1]) << "system " << s.system << " level " << level;
      else
        EXPECT_FLOAT_EQ(timerOf(*p, s.system), -7) << "system " << s.system << " level " << level;
    }
  }
}

// Levels outside 1..5 only record the level (the beam keeps its cycle at every level).
TEST_F(WeaponRowsTest, OtherLevelsOnlyRecordTheLevel) {
  Player* p = makeShip();
  // No row of system 3 gives 42, so finding it again after level 6 shows that the cooldown was not
  // written.
  p->Buttle3CD = 42;
  p->InitBullet3(6);
  EXPECT_EQ(p->buttleLevellist[2], 6);
  EXPECT_FLOAT_EQ(p->Buttle3CD, 42);
  p->InitBullet8(0);
  EXPECT_FLOAT_EQ(p->Buttle8CD, 3);  // the construction value
  EXPECT_EQ(weapon_rows::row(3, 0), nullptr);
  EXPECT_EQ(weapon_rows::row(3, 6), nullptr);
  EXPECT_EQ(weapon_rows::row(1, 1), nullptr);
  EXPECT_EQ(weapon_rows::row(12, 1), nullptr);
  setAttr(26, 1);
  // The beam's cooldown is set even for a level that has no row, attribute included: 11 - 1 = 10.
  p->InitBullet11(9);
  EXPECT_FLOAT_EQ(p->buttle11CD, 10);
}

TEST_F(WeaponRowsTest, FactorsAndSpeedsReadTheirAttributes) {
  setAttr(11, 50);
  setAttr(13, 20);
  const weapon_rows::Row* arrow = weapon_rows::row(3, 1);
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(weapon_rows::speedOf(*arrow, 1), 9);       // 6 x 1.5
  EXPECT_FLOAT_EQ(weapon_rows::damageFactor(*arrow), 1);     // arrows have no damage factor
  const weapon_rows::Row* ball = weapon_rows::row(4, 4);
  EXPECT_FLOAT_EQ(weapon_rows::damageFactor(*ball), 1.2f);
  // The second argument is a fallback: this row brings its own speed, so 8 comes back instead of
  // 1, and attribute 11 at 50 does not raise it.
  EXPECT_FLOAT_EQ(weapon_rows::speedOf(*ball, 1), 8);
  EXPECT_FLOAT_EQ(weapon_rows::speedOf(*weapon_rows::row(8, 1), 3.5f), 3.5f);  // kept
  int copies[5];
  for (int l = 1; l <= 5; ++l) copies[l - 1] = weapon_rows::row(3, l)->copies;
  EXPECT_EQ(std::vector<int>(copies, copies + 5), (std::vector<int>{1, 1, 1, 2, 4}));
  for (int system = 2; system <= 11; ++system)
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(weapon_rows::row(system, l)->evolved, l == 5) << system << " " << l;
}

}  // namespace
