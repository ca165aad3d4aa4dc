// The regular kinds 1002-1009 and the elites 2001-2005 on their shipped templates: when they
// fire, what (how many shots, at which angles and speeds, with which power), their lasers,
// bursts, charge, screen limits and deaths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/enemies/enemy1002.h"
#include "battle/enemies/enemy1004.h"
#include "battle/enemies/enemy1005.h"
#include "battle/enemies/enemy1006.h"
#include "battle/enemies/enemy1008.h"
#include "battle/enemies/enemy2003.h"
#include "battle/enemies/enemy2004.h"
#include "battle/enemies/enemy2005.h"
#include "battle/shots/buttle_attack.h"
#include "battle/shots/laser_buttle.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "support/enemy_kinds_fixture.h"

using namespace enemy_kinds;

namespace {

// A kind that fires on a timer: the first volley and the second, each a set of shots.
struct VolleyCase {
  const char* model;
  float every;                  // seconds between volleys
  std::vector<float> rotations; // world rotation of each shot of a volley (ship straight below)
  float speed;
};

class KindVolleys : public ::testing::TestWithParam<VolleyCase> {};

// Measures the wait for the first volley, compares its shots with the table row, then clears them
// and measures the wait for the second. The ship stands straight below the enemy, so aimed kinds
// give the same round angles as those that simply fire down.
TEST_P(KindVolleys, FireOnTheirTimerWithTheirAnglesSpeedAndPower) {
  const VolleyCase& c = GetParam();
  KindWorld w;
  w.addShip({0, -4, 0});
  w.spawn(c.model, {0, 2, 0}, 13);
  const float first = w.secondsUntilShots(c.every + 1);
  // Half a frame of slack absorbs rounding in the summed frame times, yet a volley one whole frame
  // early still fails.
  ASSERT_GT(first, c.every - 0.5f * kFrame) << c.model << ": timers fire only when strictly above their threshold";
  EXPECT_LE(first, c.every + 2.5f * kFrame) << c.model;
  std::vector<Shot> v = w.shots();
  ASSERT_EQ(v.size(), c.rotations.size()) << c.model;
  // Multisets ignore the order in which the shots are found but still count duplicates. Rounding
  // absorbs float error and the remainder folds 360 to 0. A C++ remainder keeps its sign, so a
  // rotation reported as -30 would not match 330.
  std::multiset<int> want, got;
  for (float r : c.rotations) want.insert(static_cast<int>(std::lround(r)) % 360);
  for (const Shot& s : v) {
    got.insert(static_cast<int>(std::lround(s.rotation)) % 360);
    ASSERT_NE(s.b, nullptr) << c.model;
    EXPECT_FALSE(s.b->player) << c.model << ": an enemy shot hurts the ship";
    EXPECT_FLOAT_EQ(s.b->buttlePower, 13) << c.model << ": shots carry the enemy's attack";
    EXPECT_FLOAT_EQ(s.b->speed, c.speed) << c.model;
  }
  EXPECT_EQ(got, want) << c.model;
  // the next volley one period later
  w.clearShots();
  // The wait ends at the first shots found, so the first volley has to be cleared before it
  // starts.
  const float second = w.secondsUntilShots(c.every + 1);
  EXPECT_GT(second, c.every - 2 * kFrame) << c.model;
  EXPECT_LE(second, c.every + 2.5f * kFrame) << c.model;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KindVolleys,
    ::testing::Values(VolleyCase{"1002", 0.5f, {180}, 6}, VolleyCase{"1003", 1.5f, {0}, 6},
                      VolleyCase{"1009", 3.5f, {0, 30, 330}, 6}, VolleyCase{"2001", 1, {180}, 1},
                      VolleyCase{"2002", 1, {0}, 2}),
    [](const auto& i) { return std::string("Enemy") + i.param.model; });

TEST(KindAim, AimedShotsArePushedAtTheShipAndTurnedBy30Degrees) {
  KindWorld w;
  w.addShip({1.5f, -3, 0});
  w.spawn("1009", {-1.5f, 3, 0});
  ASSERT_GT(w.secondsUntilShots(4), 0);
  w.frames(3);  // a physics step has carried the pushes
  // The offset from the enemy at (-1.5, 3) to the ship at (1.5, -3) is (3, -6). A slanted line is
  // used so that a shot sent straight down cannot pass as an aimed one.
  const sb::Vec2 toShip = sb::Vec2{3, -6}.normalized();
  // Angles are rounded to the nearest ten degrees to absorb the muzzle's offset: 28.7 / 10 rounds
  // to 3 and is stored as 30.
  std::multiset<int> turns;
  for (const Shot& s : w.shots()) {
    auto* body = s.body->getComponent<sb::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // A body that hardly moves has no usable direction, so the speed is checked before the angle
    // is taken.
    ASSERT_GT(body->velocity.magnitude(), 0.5f) << "pushed through its rigid body";
    // aimed from the muzzle a little below the enemy's centre: within a degree or two
    turns.insert(static_cast<int>(std::lround(sb::signedAngleDeg(toShip, body->velocity) / 10)) * 10);
  }
  EXPECT_EQ(turns, (std::multiset<int>{-30, 0, 30}));
}

TEST(KindAim, WithoutAShipAimedShotsFlyStraightDown) {
  KindWorld w;
  w.spawn("1003", {0, 2, 0});
  ASSERT_GT(w.secondsUntilShots(2), 0);
  w.frames(3);
  auto v = w.shots();
  ASSERT_EQ(v.size(), 1u);
  auto* body = v[0].body->getComponent<sb::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->velocity.x, 0, 1e-4);
  EXPECT_LT(body->velocity.y, 0);
}

// The laser kinds: how long the laser stays dark and lit.
struct LaserCase {
  const char* model;
  float off, on;
};

class KindLasers : public ::testing::TestWithParam<LaserCase> {};

TEST_P(KindLasers, AlternateDarkAndLitWithTheirAttack) {
  const LaserCase& c = GetParam();
  KindWorld w;
  Enemy* e = w.spawn(c.model, {0, 3, 0}, 21);
  // The two kinds are built differently. In 1004 the object that is switched on and off also
  // carries the beam; in 1006 one object is switched while the beams are kept in a list of their
  // own. The timing follows the switched object and the power check follows the beams.
  sb::GameObject* laser = nullptr;
  std::vector<Laser_buttle*> beams;
  if (auto* k = dynamic_cast<Enemy1004*>(e)) laser = k->bullet.get();
  if (auto* k = dynamic_cast<Enemy1006*>(e)) {
    laser = k->bulletObj.get();
    for (auto& b : k->bullets) beams.push_back(b.get());
  }
  ASSERT_NE(laser, nullptr);
  if (beams.empty()) beams.push_back(laser->getComponent<Laser_buttle>());
  w.frames(1);
  for (Laser_buttle* b : beams) {
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->buttlePower, 21) << "the lasers carry the enemy's attack";
    EXPECT_FALSE(b->player);
  }
  // One frame has already run, so the count starts at 1 and frame + 1 is the total after each
  // step. The value -1 means not seen yet, and the limit of about ten seconds ends the loop if the
  // laser never changes.
  int frame = 1, litAt = -1, darkAt = -1;
  for (; frame < 60 * 10 && darkAt < 0; ++frame) {
    w.frames(1);
    if (litAt < 0 && laser->activeSelf()) litAt = frame + 1;
    if (litAt >= 0 && !laser->activeSelf()) darkAt = frame + 1;
  }
  ASSERT_GE(litAt, 0);
  // For 1004 the laser should light near 2 s and go dark near 4 s. The lit time is measured from
  // the frame where it lit, so a late start does not count against it as well.
  EXPECT_NEAR(litAt * kFrame, c.off, 2.5f * kFrame) << c.model;
  ASSERT_GE(darkAt, 0);
  EXPECT_NEAR((darkAt - litAt) * kFrame, c.on, 2.5f * kFrame) << c.model;
}

INSTANTIATE_TEST_SUITE_P(Table, KindLasers, ::testing::Values(LaserCase{"1004", 2, 2}, LaserCase{"1006", 3, 2}),
                         [](const auto& i) { return std::string("Enemy") + i.param.model; });

TEST(KindLasers, ALitLaserHurtsTheShipOncePerHalfSecond) {
  KindWorld w;
  Player* ship = w.addShip({0, -1, 0});
  w.spawn("1004", {0, 2.5f, 0}, 10);
  w.seconds(2.2f);  // lit now, reaching the ship below
  const float before = ship->Playerlife;
  // This kind is lit from about 2 s to 4 s, so the window from 2.2 s to 3.8 s lies wholly inside
  // one lit phase. At one hit per 0.5 s it holds about three hits of 11, and the tolerance accepts
  // two to four.
  w.seconds(1.6f);
  const float lost = before - ship->Playerlife;
  EXPECT_NEAR(lost / 11.0f, 3, 1) << "about one hit of 10 + 1 every 0.5 s";
}

// Kinds that burst into shots when they die: how many, at which angles and speed.
struct DeathCase {
  const char* model;
  int count;
  float first, step;  // rotation of shot k = first + step x k
  // Rows with a count of 0 are kinds that must die without firing; their angles and speed are
  // never used.
  float speed;
};

class KindDeaths : public ::testing::TestWithParam<DeathCase> {};

TEST_P(KindDeaths, ShotDownTheyBurstIntoTheirRing) {
  const DeathCase& c = GetParam();
  KindWorld w;
  // The ship has to be there, and well away from the enemy: a ring kind fires no ring without a
  // ship, nor when it dies touching one. Other tests in this file cover both.
  w.addShip({0, -4, 0});
  Enemy* e = w.spawn(c.model, {0.5f, 1, 0}, 9);
  e->hp = 1;
  w.frames(1);
  e->Enemydamage(e->transform().position(), 100);
  e->Enemydamage(e->transform().position(), 100);  // a second hit in the same frame changes nothing
  // No frame has run since the hits, so the ring must be created inside the damage call itself.
  std::vector<Shot> v = w.shots();
  // This also catches a ring fired twice: if the second hit counted, 1005 would leave eight shots
  // instead of four.
  ASSERT_EQ(static_cast<int>(v.size()), c.count) << c.model;
  std::multiset<int> want, got;
  // For 1008 the shot with k = 11 has 270 + 30 x 11 = 600, which folds to 240, so the twelve shots
  // cover the circle in steps of 30 degrees.
  for (int k = 0; k < c.count; ++k) want.insert(static_cast<int>(std::lround(c.first + c.step * k)) % 360);
  for (const Shot& s : v) {
    got.insert(static_cast<int>(std::lround(s.rotation)) % 360);
    EXPECT_FLOAT_EQ(s.b->speed, c.speed);
    EXPECT_FLOAT_EQ(s.b->buttlePower, 9);
    EXPECT_FALSE(s.b->player);
    EXPECT_NEAR(s.position.x, 0.5f, 1e-4) << "all from the enemy's own position";
  }
  EXPECT_EQ(got, want) << c.model;
}

INSTANTIATE_TEST_SUITE_P(Table, KindDeaths,
                         ::testing::Values(DeathCase{"1005", 4, 0, 90, 6}, DeathCase{"1008", 12, 270, 30, 1},
                                           DeathCase{"3003_2", 6, 0, 60, 1}, DeathCase{"1002", 0, 0, 0, 0},
                                           DeathCase{"1003", 0, 0, 0, 0}, DeathCase{"2001", 0, 0, 0, 0}),
                         [](const auto& i) {
                           // GoogleTest wants parameter names of letters and digits only, so
                           // 3003_2 becomes Enemy3003x2.
                           std::string n = i.param.model;
                           std::replace(n.begin(), n.end(), '_', 'x');
                           return "Enemy" + n;
                         });

TEST(KindDeaths, ARingKindWithoutAShipIsRemovedWithoutRingOrRewards) {
  KindWorld w;
  Enemy* e = w.spawn("1005", {0, 1, 0});
  e->exp = 50;
  e->hp = 1;
  // The reference is taken before the hit because the enemy pointer must not be used once the next
  // frame has removed the object.
  sb::ObjRef obj = &e->gameObject();
  e->Enemydamage({0, 1, 0}, 100);
  EXPECT_EQ(w.shotCount(), 0u);
  w.frames(1);
  EXPECT_FALSE(obj);
}

TEST(KindDeaths, TheBombBurstsByItselfAfterFourSecondsWithItsRewardsAndKill) {
  KindWorld w;
  Player* ship = w.addShip();
  GameLevel* level = w.addLevel();
  w.frames(1);
  // Generation is switched off and the tally emptied so that the count checked below changes
  // through the bomb and not through a wave.
  level->isCanGenerate = false;
  level->enemyDestoryNumDic.clear();
  level->levelData.Turnlist.resize(3);  // not the last turn: kills count
  level->turnNum = 0;
  // The count is set by hand before the spawn. The final 4 therefore holds only if the spawn adds
  // nothing and the burst takes off exactly one.
  level->enemyCount = 5;
  Enemy* bomb = w.spawn("1008", {0, 1, 0});
  bomb->exp = 4;
  const float exp0 = ship->playerExp;
  sb::ObjRef obj = &bomb->gameObject();
  // The checks at 3.9 s and 4.1 s bracket the four-second fuse. Nothing damages the bomb
  // meanwhile, so the burst comes from its own timer.
  w.seconds(3.9f);
  EXPECT_TRUE(obj);
  EXPECT_EQ(w.shotCount(), 0u);
  w.seconds(0.2f);
  EXPECT_FALSE(obj);
  EXPECT_EQ(w.shotCount(), 12u);
  EXPECT_EQ(level->enemyCount, 4) << "its own burst is reported as a kill";
  EXPECT_GT(ship->playerExp + static_cast<float>(ship->playerLevel) * 1000, exp0) << "and pays its experience";
}

TEST(KindLimits, RegularKindsWrapToTheTopAndNeverLeave) {
  for (const char* m : {"1003", "1004", "1005", "1006", "1008", "1009"}) {
    KindWorld w;
    Enemy* e = w.spawn(m, {0, -6.2f, 0});
    // One frame is enough: an enemy below the lower limit is put back at y = 4.5 at once, at a
    // place within 1.9 of the centre, and is not destroyed.
    w.frames(1);
    ASSERT_FALSE(e->gameObject().destroyPending()) << m;
    EXPECT_FLOAT_EQ(e->transform().position().y, 4.5f) << m;
    EXPECT_LE(std::abs(e->transform().position().x), 1.9f) << m;
  }
}

TEST(KindLimits, TheDiverReentersAtACornerDriftingToTheCentre) {
  KindWorld w;
  // The side of re-entry may differ from one round to the next, so the sign checks are repeated
  // and each depends on the side that came up.
  for (int i = 0; i < 20; ++i) {
    auto* d = w.spawn<Enemy1002>("1002", {4.2f, 0, 0});
    w.frames(1);
    const sb::Vec3 p = d->transform().position();
    // The small tolerance allows for drift already made in the frame that placed it.
    ASSERT_NEAR(std::abs(p.x), 1.9f, 0.05f);
    EXPECT_NEAR(p.y, 4.5f, 0.05f);
    // The value 1 belongs to the right-hand side and so means moving left. The icon's tilt has to
    // change sign with it, or the diver would point away from its path.
    EXPECT_EQ(d->num, p.x > 0 ? 1 : -1) << "drifting towards the centre";
    EXPECT_FLOAT_EQ(d->icon->transform().localRotation, p.x > 0 ? -45.0f : 45.0f);
    w.te->destroy(&d->gameObject());
  }
}

TEST(KindLimits, TheWaveControllerPlacesADiverLikeItsOwnLimit) {
  KindWorld w;
  GameLevel* level = w.addLevel();
  // Both maps are keyed by the kind. The second must name plane data that exists, and the first
  // entry serves because only the position and drift are checked here.
  level->enemyDestoryNumDic = {{1002, 1}};
  level->enemyGenerateNumDic = {{1002, w.gm->enemyPlaneDatas.begin()->first}};
  level->GenerateEnemy1002(1002);
  std::vector<Enemy1002*> all;
  w.te->findObjectsOfType(all);
  ASSERT_EQ(all.size(), 1u);
  const float x = all[0]->transform().position().x;
  EXPECT_EQ(all[0]->num, x > 0 ? 1 : -1);
  w.frames(30);
  // The corner lies at 1.9, so after half a second a wrong sign would have carried the diver
  // outwards past it.
  EXPECT_LT(std::abs(all[0]->transform().position().x), 1.9f) << "it drifts in, not out";
}

TEST(EliteWander, AtASideItStaysUntilTheDirectionFlips) {
  KindWorld w;
  Enemy* e = w.spawn("2001", {1.3f, 2.5f, 0}, 7, 1);
  auto* el = static_cast<EliteEnemy*>(e);
  // The first frame runs before the direction and timer are overwritten, so start-up code cannot
  // replace the values set here.
  w.frames(1);
  el->movedertion_x = 1;
  // A long time keeps the chosen direction from being redrawn while the position is watched.
  el->randomtime = 100;
  // One frame lets the enemy settle at its side limit before the reference position is read.
  w.frames(1);
  const float x0 = e->transform().position().x;
  w.frames(30);
  EXPECT_NEAR(e->transform().position().x, x0, 1e-4);
  el->movedertion_x = -1;
  w.frames(30);
  EXPECT_LT(e->transform().position().x, 1.0f);
}

// The standing bursts of 2004 and 2005.
struct BurstCase {
  const char* model;
  int shots;
  // Here this is the gap between single shots inside a burst, not the time between bursts.
  float every;
};

class EliteBursts : public ::testing::TestWithParam<BurstCase> {};

// Steps frame by frame after the first shot and notes the time at which each new shot appears,
// then checks their number and spacing. With three seconds of wander and one interval, 2004 should
// first fire at 3.3 s and 2005 at 3.2 s.
TEST_P(EliteBursts, ThreeSecondsOfWanderThenAStandingBurst) {
  const BurstCase& c = GetParam();
  KindWorld w;
  w.addShip({0.8f, -4, 0});
  Enemy* e = w.spawn(c.model, {0, 2.5f, 0}, 5, 1);
  const float first = w.secondsUntilShots(4);
  EXPECT_NEAR(first, 3 + c.every, 3 * kFrame) << "3 s, then the first shot one interval later";
  const sb::Vec3 standing = e->transform().position();
  std::vector<float> times{first};
  float t = first;
  // until just before the next burst could start (3 s after the last shot, then one interval)
  const float until = first + c.every * static_cast<float>(c.shots - 1) + 3;
  // Shots already counted are remembered by object reference, since the same shot is listed again
  // in each frame while it lives.
  std::vector<sb::ObjRef> seen;
  for (const Shot& s : w.shots()) seen.emplace_back(s.copy);
  // For 2004 the loop ends at 3.3 + 0.3 x 9 + 3 = 9.0 s, while the next burst would first fire at
  // about 9.3 s. Any extra shot found before then makes the count too high.
  while (t < until) {
    w.frames(1);
    t += kFrame;
    for (const Shot& s : w.shots()) {
      const sb::ObjRef r(s.copy);
      if (std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
      seen.push_back(r);
      times.push_back(t);
    }
    // The position is held only until the last shot of the burst; after that the enemy may wander
    // again.
    if (static_cast<int>(times.size()) < c.shots)
      EXPECT_NEAR(e->transform().position().x, standing.x, 1e-5) << "it holds still during the burst";
  }
  ASSERT_EQ(static_cast<int>(times.size()), c.shots) << "exactly this many shots a burst";
  for (int k = 1; k < c.shots; ++k) EXPECT_NEAR(times[k] - times[k - 1], c.every, 2.5f * kFrame) << k;
}

INSTANTIATE_TEST_SUITE_P(Table, EliteBursts, ::testing::Values(BurstCase{"2004", 10, 0.3f}, BurstCase{"2005", 6, 0.2f}),
                         [](const auto& i) { return std::string("Enemy") + i.param.model; });

TEST(EliteBursts, SpreadShotsDeviateByTenDegreesAtMost) {
  KindWorld w;
  w.addShip({0, -4, 0});
  w.spawn("2004", {0, 2.5f, 0});
  // The burst of 2004 runs from about 3.3 s to 6.0 s, so by now all its shots have been fired.
  w.seconds(6.5f);
  std::set<int> seen;
  for (const Shot& s : w.shots()) {
    // A turn of -10 degrees shows up as 350.
    const int r = static_cast<int>(std::lround(s.rotation)) % 360;
    EXPECT_TRUE(r == 0 || r == 10 || r == 350) << r;
    seen.insert(r);
  }
  // Only two of the three possible angles are required, because chance may leave one out of a
  // single burst.
  EXPECT_GE(seen.size(), 2u) << "the side is drawn per shot";
}

TEST(EliteCharge, WarnsThenChargesBouncesOffTheBottomAndStopsAtHome) {
  KindWorld w;
  w.addShip({0, -4, 0});
  auto* c = w.spawn<Enemy2003>("2003", {0, 2.5f, 0}, 5, 0);
  w.frames(1);
  ASSERT_TRUE(c->lineRenderer);
  EXPECT_FALSE(c->lineRenderer->enabled()) << "hidden until the warning";
  w.seconds(1.6f);
  EXPECT_TRUE(c->lineRenderer->enabled()) << "the warning line after 1.5 s";
  // The line's end lies 500 units below the home height of 2.5, far beyond the ship, so the
  // warning shows the whole path and not just the distance to the target.
  EXPECT_NEAR(c->lineRenderer->endPosition.y, 2.5f - 500, 1) << "pointing at the ship below";
  w.seconds(1.5f);
  EXPECT_TRUE(c->isShoot) << "charging after 3 s";
  EXPECT_FALSE(c->lineRenderer->enabled());
  float lowest = 10;
  // The lowest point is recorded on the way, since the enemy is back at the top when the charge
  // ends. The four-second limit stops the loop if the charge never does.
  for (int f = 0; f < 60 * 4 && c->isShoot; ++f) {
    w.frames(1);
    lowest = std::min(lowest, c->transform().position().y);
  }
  EXPECT_FALSE(c->isShoot) << "the charge ended";
  EXPECT_NEAR(lowest, c->minY, 0.2f) << "it reached the bottom edge";
  EXPECT_NEAR(c->transform().position().y, 2.5f, 0.2f) << "and stopped back at its home height";
}

}  // namespace

namespace {

TEST(KindDeaths, NoRingBurstsUnseenOnTopOfTheShip) {
  for (const char* m : {"1005", "1008", "3003_2"}) {
    KindWorld w;
    Player* ship = w.addShip({0, -2, 0});
    // The enemy is about 0.36 units from the ship's centre, so a ring fired here would hit at
    // once, before the player could see it.
    Enemy* e = w.spawn(m, {0.3f, -2.2f, 0}, 9);  // touching the ship
    e->hp = 1;
    const float life = ship->Playerlife;
    e->Enemydamage(e->transform().position(), 100);
    EXPECT_EQ(w.shotCount(), 0u) << m;
    // Two frames give the contact, and any shot that had been fired, time to hurt the ship before
    // its life is compared.
    w.frames(2);
    EXPECT_LE(life - ship->Playerlife, 10.0f) << m << ": at most its own contact, no burst of shots";
  }
}

}  // namespace
