// Enemy hits and deaths: the damage formula, critical hits, rank bonuses, gold, drops, the poison
// cloud, the screen limits and the one-death-only guard.
#include <gtest/gtest.h>

#include <vector>

#include "battle/enemies/blood.h"
#include "battle/enemies/damage_item.h"
#include "battle/enemies/enemy1001.h"
#include "battle/shots/player_buttle13.h"
#include "platform/physics/physics.h"
#include "platform/ui/graphic.h"
#include "support/enemy_fixture.h"

using enemy_testing::BattleWorld;

namespace {

// Checks the damage, critical, rank and gold formulas as plain functions first, then the same
// rules through live enemies in a battle world. A hit runs from Enemydamage to the hit points and
// the damage number, and a killing hit goes on to gold, drops, the poison cloud and the wave's
// kill count. Chances are mostly set to 0 or 1 so that random rolls can't change the outcome.
// Later tests cover movement, screen limits and contact with the ship.
TEST(EnemyFormulas, BaseDamageHasADefenceFloor) {
  struct Case {
    float def, power;
    double damage;
  } cases[] = {
      {0, 10, 11},      // no defence: power + 1
      {10, 10, 6},      // half the power gets through
      {18, 10, 2},      // def = 1.8 x power: the floor 0.1 x power + 1
      {100, 10, 2},     // far above: still the floor
      {5, 0, 1},        // a hit of no power still takes 1 (never NaN)
      {0, 0, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(enemyBaseDamage(c.def, c.power), c.damage, 1e-9) << c.def << " " << c.power;
}

TEST(EnemyFormulas, CriticalRoll) {
  struct Case {
    float critTimes;
    // Rolls run from 0 to 99 and crit while below critTimes x 100: with 0.25 the rolls 0 to 24 hit
    // and 25 doesn't, exactly a quarter.
    int roll;
    bool crit;
  } cases[] = {
      {0, 0, false}, {0, 99, false},                                    // 0 never crits
      {1, 0, true},  {1, 99, true},  {1.5f, 99, true},                  // 1 and above always
      {0.25f, 0, true}, {0.25f, 24, true}, {0.25f, 25, false}, {0.25f, 99, false},
  };
  for (const Case& c : cases) EXPECT_EQ(enemyCritHit(c.critTimes, c.roll), c.crit) << c.critTimes << " " << c.roll;
}

TEST(EnemyFormulas, RankBonusByModel) {
  std::vector<float> ev(46, 0.0f);
  // The values are percentages: 50 gives the factor 1.5 and 100 gives 2.
  ev[33] = 50;   // elites
  ev[34] = 100;  // bosses
  struct Case {
    int id;
    double factor;
  } cases[] = {{1001, 1}, {2000, 1}, {2001, 1.5}, {2999, 1.5}, {3000, 1}, {3001, 2}, {3003, 2}};
  // The round numbers 2000 and 3000 belong to no rank; the bonuses start at 2001 and 3001.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(enemyRankFactor(c.id, ev), c.factor) << c.id;
  EXPECT_DOUBLE_EQ(enemyRankFactor(3001, {}), 1) << "no equipment values: no bonus";
}

TEST(EnemyFormulas, GoldRoundsHalvesToEven) {
  struct Case {
    float goldTimes;
    int gold, paid;
  } cases[] = {{0.5f, 5, 8}, {0.5f, 3, 4}, {0, 5, 5}, {1.5f, 1, 2}, {2.5f, 1, 4}, {0.2f, 10, 12}, {0, 0, 0}};
  // The sum is rounded, not the bonus alone: 5 + 0.5 x 5 = 7.5 pays 8, whereas rounding the bonus
  // 2.5 to 2 would pay 7. Halves go to the even side, so 4.5 pays 4 and 3.5 pays 4.
  for (const Case& c : cases) EXPECT_EQ(enemyGoldAmount(c.goldTimes, c.gold), c.paid) << c.goldTimes << " x " << c.gold;
}

class EnemyTest : public ::testing::Test {
 protected:
  // Must stay the first member: the ship and the HUD are created from it, and members are
  // initialised in the order they are declared.
  BattleWorld w;
  Player* ship = w.addPlayer();
  UI_plane* hud = w.addHud();

  Enemy* enemy(const std::string& model, float hp, float def = 0) {
    Enemy* e = w.spawn(model);
    // The ID is set from the model name because the rank bonus depends on it, so the name must be
    // a number.
    e->ID = std::stoi(model);
    e->hp = hp;
    e->def = def;
    return e;
  }
  // A running wave controller in a turn of `enemies` that is not the last: kills count.
  GameLevel* countingLevel(int enemies) {
    LevelData l;
    // Two turns, so that the first, which is the one running, isn't the last.
    l.Turnlist.resize(2);
    l.Turnlist[0].PlaneDatalist = {{101, 1003, enemies}};
    l.Turnlist[1].PlaneDatalist = {{101, 1003, 1}};
    w.gm->levelDatas = {l};
    w.gm->selectLevel = 1;
    GameLevel* level = w.addLevel();
    // One frame lets the controller start its turn; tests read enemyCount only after this.
    w.engine().runFrames(1);
    return level;
  }
  template <class T>
  size_t count() {
    std::vector<T*> out;
    w.engine().findObjectsOfType<T>(out, true);
    return out.size();
  }
  std::vector<DamageItem*> numbers() {
    std::vector<DamageItem*> out;
    w.engine().findObjectsOfType<DamageItem>(out, true);
    return out;
  }
};

TEST_F(EnemyTest, ExactlyZeroHitPointsSurvivesTheNextHitKills) {
  ship->critTimes = 0;
  Enemy* e = enemy("1003", 10);
  e->Enemydamage({}, 9);  // 9 + 1 = 10
  EXPECT_FLOAT_EQ(e->hp, 0);
  // Death needs hit points below zero, so a hit that lands exactly on 0 leaves the enemy alive.
  EXPECT_FALSE(e->isDead());
  e->Enemydamage({}, 9);
  EXPECT_TRUE(e->isDead());
}

TEST_F(EnemyTest, CriticalHitsMultiplyAndUseTheCriticalNumber) {
  // A value of 1 makes every roll critical, so the result is fixed: (9 + 1) x 2 = 20.
  ship->critTimes = 1;
  ship->critDamgeTimes = 2;
  Enemy* e = enemy("1003", 1000);
  e->Enemydamage({}, 9);
  EXPECT_FLOAT_EQ(e->hp, 1000 - 20);
  ASSERT_EQ(numbers().size(), 1u);
  EXPECT_EQ(numbers()[0]->res, "crit");
  // The res value names the image folder, and the first digit of 20 picks the file.
  EXPECT_EQ(numbers()[0]->list[0]->sprite.path, "DamageNum/crit/2");
  EXPECT_TRUE(numbers()[0]->gameObject().activeSelf());
  EXPECT_EQ(&numbers()[0]->gameObject().parent()->getComponent<UI_plane>()->gameObject(), &hud->gameObject());
}

TEST_F(EnemyTest, DamageNumberShowsTheTruncatedDamage) {
  ship->critTimes = 0;
  Enemy* e = enemy("1003", 1000);
  // The fraction is cut, not rounded: 57.9 shows as 57, and the third digit's object is switched
  // off.
  e->Enemydamage({}, 56.9f);  // 57.9
  ASSERT_EQ(numbers().size(), 1u);
  DamageItem* n = numbers()[0];
  EXPECT_EQ(n->res, "normal");
  EXPECT_EQ(n->shownDigits(), 2);
  EXPECT_EQ(n->list[0]->sprite.path, "DamageNum/normal/5");
  EXPECT_EQ(n->list[1]->sprite.path, "DamageNum/normal/7");
  EXPECT_FALSE(n->list[2]->gameObject().activeSelf());
}

TEST_F(EnemyTest, EliteAndBossBonusesApplyToHits) {
  ship->critTimes = 0;
  w.gm->equipValue[33] = 50;
  w.gm->equipValue[34] = 100;
  Enemy* elite = enemy("2001", 1000);
  Enemy* boss = enemy("3001", 1000);
  Enemy* regular = enemy("1003", 1000);
  // The same hit of 9 + 1 = 10 lands on all three; the rank factors 1.5 and 2 turn it into 15 and
  // 20.
  for (Enemy* e : {elite, boss, regular}) e->Enemydamage({}, 9);
  EXPECT_FLOAT_EQ(elite->hp, 1000 - 15);
  EXPECT_FLOAT_EQ(boss->hp, 1000 - 20);
  EXPECT_FLOAT_EQ(regular->hp, 1000 - 10);
}

TEST_F(EnemyTest, DeathPaysGoldOnceEvenWhenHitAgainInTheSameFrame) {
  ship->critTimes = 0;
  ship->goldTimes = 0.5f;
  // Three enemies in the turn, so one reported kill leaves 2 and a double report would leave 1.
  GameLevel* level = countingLevel(3);
  Enemy* e = enemy("1003", 5);
  e->goldOdds = 1;
  e->gold = 5;
  e->Enemydamage({}, 10);
  e->Enemydamage({}, 10);  // a second projectile of the same frame
  e->EnemyDestory();       // or a second death from any other route
  // 5 gold plus half again is 7.5, which rounds to 8; a second payment would make it 16.
  EXPECT_EQ(hud->GetGoldCount, 8);
  EXPECT_EQ(level->enemyCount, 2) << "one kill reported";
  EXPECT_EQ(numbers().size(), 1u) << "the late hit shows no number";
  w.engine().runFrames(1);
  EXPECT_EQ(count<Enemy>(), 0u);
}

TEST_F(EnemyTest, GoldOddsDecideTheDrop) {
  for (float odds : {0.0f, 1.0f}) {
    const int before = hud->GetGoldCount;
    for (int i = 0; i < 20; ++i) {
      // An enemy with 0 hit points dies from any hit, since even the weakest takes at least 1.
      Enemy* e = enemy("1003", 0);
      e->goldOdds = odds;
      e->gold = 3;
      e->Enemydamage({}, 1);
    }
    // Twenty kills at 3 gold each make 60 when the odds are 1.
    EXPECT_EQ(hud->GetGoldCount - before, odds == 0 ? 0 : 60) << odds;
  }
}

TEST_F(EnemyTest, HealDropChanceAndValue) {
  Enemy* never = enemy("1003", 0);
  never->bloodOdds = 0;
  never->Enemydamage({}, 1);
  EXPECT_EQ(count<Blood>(), 0u);

  Enemy* always = enemy("1003", 0);
  always->bloodOdds = 1;
  always->blood = 20;
  always->Enemydamage({}, 1);
  std::vector<Blood*> drops;
  w.engine().findObjectsOfType<Blood>(drops);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_FLOAT_EQ(drops[0]->addValue, 20);

  // The equipment adds percentage points: 0 + 100 always drops.
  w.gm->equipValue[38] = 100;
  Enemy* bonus = enemy("1003", 0);
  bonus->bloodOdds = 0;
  bonus->Enemydamage({}, 1);
  // The first drop is still on the field, so this death brings the count to two.
  EXPECT_EQ(count<Blood>(), 2u);
}

TEST_F(EnemyTest, PoisonCloudOnlyWithTheAttribute) {
  Enemy* e = enemy("1003", 0);
  e->Enemydamage({}, 10);
  EXPECT_EQ(count<PlayerButtle13>(), 0u);

  struct Case {
    float bigger, scale;
  };
  for (Case c : {Case{0, 0.5f}, Case{1, 0.75f}}) {
    // Slot 35 at 100 makes the cloud certain; slot 36 enlarges it, from scale 0.5 at 0 to 0.75 at
    // 1.
    w.gm->equipValue[35] = 100;
    w.gm->equipValue[36] = c.bigger;
    e = enemy("1003", 0);
    e->transform().setPosition({1, 2, 0});
    e->Enemydamage({}, 10);
    std::vector<PlayerButtle13*> clouds;
    w.engine().findObjectsOfType<PlayerButtle13>(clouds);
    ASSERT_FALSE(clouds.empty());
    PlayerButtle13* b = clouds.back();
    EXPECT_TRUE(b->player);
    // Half the power of the killing hit, 10.
    EXPECT_FLOAT_EQ(b->buttlePower, 5);
    // The component sits on a child object; the parent carries the scale and position, and is also
    // what has to be destroyed.
    sb::GameObject* cloud = b->gameObject().parent();
    EXPECT_FLOAT_EQ(cloud->transform().localScale.x, c.scale);
    EXPECT_FLOAT_EQ(cloud->transform().position().x, 1);
    w.engine().runFrames(1);
    for (PlayerButtle13* p : clouds) w.engine().destroy(p->gameObject().parent());
    // The extra frame finishes the removal, so the next case doesn't find this case's cloud.
    w.engine().runFrames(1);
  }
}

TEST_F(EnemyTest, BaseKindLeavesSilentlyAtTheScreenLimit) {
  GameLevel* level = countingLevel(1);
  Enemy* e = enemy("1003", 100);
  e->exp = 5;
  e->goldOdds = 1;
  e->gold = 5;
  // One step of 0.1 takes it from -5.95 to -6.05, past the lower limit at -6.
  e->transform().setPosition({0, -5.95f, 0});
  e->speed = 0.1f;
  w.engine().runFrames(2);
  EXPECT_EQ(count<Enemy>(), 0u);
  // Leaving the screen is not a kill: neither the count nor the gold changes, although the odds
  // would make the gold certain.
  EXPECT_EQ(level->enemyCount, 1) << "no kill reported";
  EXPECT_EQ(hud->GetGoldCount, 0);
}

// Tools reach the screen limit by name and read which ship an enemy found on its first frame.
TEST_F(EnemyTest, ToolsReachTheScreenLimitAndTheShip) {
  Enemy* base = enemy("1003", 100);
  Enemy* rammer = enemy("1001", 100);
  w.engine().runFrames(1);
  const sb::FieldInfo* f = rammer->type().findField("player");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->get(*rammer), sb::refToJson(&ship->gameObject()));

  // Both stand beyond the side limit, so the same named operation shows each kind's own answer:
  // the base kind is removed, the rammer returns to the top.
  base->transform().setPosition({4.5f, 0, 0});
  rammer->transform().setPosition({4.5f, 0, 0});
  std::string err;
  ASSERT_TRUE(w.engine().callOp(*base, "buttlelimit", {}, nullptr, &err)) << err;
  ASSERT_TRUE(w.engine().callOp(*rammer, "buttlelimit", {}, nullptr, &err)) << err;
  EXPECT_FLOAT_EQ(rammer->transform().position().y, 4.5f) << "the rammer's own limit: back to the top";
  w.engine().runFrames(1);
  EXPECT_EQ(count<Enemy>(), 1u) << "the base kind is gone";
}

TEST_F(EnemyTest, BaseKindStepsPerFrameAndHoldsStillWhilePaused) {
  Enemy* e = enemy("1003", 100);
  e->speed = 0.01f;
  e->transform().setPosition({0, 2, 0});
  w.engine().runFrames(10, 1.0f / 30);
  // Ten steps of 0.01 make 0.1 even at 30 frames a second; scaling by frame time would give a far
  // smaller move.
  EXPECT_NEAR(e->transform().position().y, 2 - 0.1f, 1e-4) << "per frame, whatever the frame time";
  w.engine().time().timeScale = 0;
  w.engine().runFrames(10, 1.0f / 30);
  EXPECT_NEAR(e->transform().position().y, 2 - 0.1f, 1e-4);
}

TEST_F(EnemyTest, RegularKindWrapsToTheTop) {
  Enemy* e = enemy("1001", 100);
  e->speed = 1;
  // Only 0.01 above the limit, so at speed 1 any frame longer than 0.01 s crosses it.
  e->transform().setPosition({0, -5.99f, 0});
  w.engine().runFrames(1);
  ASSERT_EQ(count<Enemy>(), 1u);
  const sb::Vec3 p = e->transform().position();
  EXPECT_FLOAT_EQ(p.y, 4.5f);
  // The new x is checked as a range because the enemy comes back somewhere between -1.9 and 1.9,
  // not at its old place.
  EXPECT_GE(p.x, -1.9f);
  EXPECT_LE(p.x, 1.9f);
  e->transform().setPosition({4.1f, 0, 0});
  w.engine().runFrames(1);
  EXPECT_FLOAT_EQ(e->transform().position().y, 4.5f);
}

TEST_F(EnemyTest, RegularKindMovesInUnitsPerSecond) {
  Enemy* e = enemy("1001", 100);
  e->speed = 1.2f;
  e->transform().setPosition({0, 2, 0});
  w.engine().runFrames(30, 1.0f / 60);
  // 30 frames of 1/60 s are half a second, and 1.2 x 0.5 = 0.6. Unlike the base kind, this one
  // scales its step by the frame time.
  EXPECT_NEAR(e->transform().position().y, 2 - 0.6f, 1e-3);
}

TEST_F(EnemyTest, RammerDiesOnContactWithItsRewards) {
  GameLevel* level = countingLevel(2);
  w.gm->equipValue[35] = 100;
  ship->bulletpower = ship->oldAtk = ship->initAtk = 30;
  Enemy* e = enemy("1001", 100);
  e->goldOdds = 1;
  e->gold = 4;
  // The ship is recognised through the collider on its first child, so the test adds one there and
  // calls the contact handler directly, without a physics step.
  sb::GameObject* hitBox = ship->gameObject().children().at(0);
  auto* box = hitBox->addComponent<sb::CircleCollider2D>();
  e->OnTriggerEnter(*box);
  e->OnTriggerEnter(*box);  // a second contact before the rammer is gone
  EXPECT_TRUE(e->isDead());
  EXPECT_EQ(hud->GetGoldCount, 4);
  // Started at 2: one kill reported although the contact came twice, and the same holds for the
  // gold and the single cloud.
  EXPECT_EQ(level->enemyCount, 1);
  std::vector<PlayerButtle13*> clouds;
  w.engine().findObjectsOfType<PlayerButtle13>(clouds);
  ASSERT_EQ(clouds.size(), 1u);
  ASSERT_GT(ship->bulletpower, 0);
  EXPECT_FLOAT_EQ(clouds[0]->buttlePower, 0.5f * ship->bulletpower) << "half the ship's attack";
  EXPECT_LT(ship->Playerlife, ship->playermaxlife) << "the ship took the hit";
}

TEST_F(EnemyTest, ContactWithAnythingButTheShipDoesNothing) {
  Enemy* e = enemy("1001", 100);
  sb::GameObject* other = w.engine().createObject("bullet");
  // A collider on an unrelated object takes the same path into the handler, which must tell it
  // apart from the ship's.
  auto* c = other->addComponent<sb::CircleCollider2D>();
  e->OnTriggerEnter(*c);
  EXPECT_FALSE(e->isDead());
}

}  // namespace
