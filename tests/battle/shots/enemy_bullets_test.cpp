// Every enemy bullet template against the ship and its shield, and the flight of the bullets
// with their own motion: the splitting shell, the bouncing shot, the gun, the emitters, the
// composite carrier and the deadly shot.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/shots/enemy_bullet2001.h"
#include "battle/shots/enemy_bullet2002.h"
#include "battle/shots/enemy_bullet3002_1.h"
#include "battle/shots/enmey_buttle.h"
#include "battle/shots/lethality_buttle.h"
#include "battle/shots/rotate_bullet.h"
#include "battle/shots/sandan.h"
#include "platform/physics/physics.h"
#include "support/enemy_kinds_fixture.h"

using namespace enemy_kinds;

namespace {

// What one bullet does when it reaches the ship.
struct ContactCase {
  // Handed to instantiate as it stands. The part after the last slash also becomes the name of the
  // test case.
  const char* path;
  bool shieldStopsIt;  // the shield object itself stops it (and stays)
};

// Holds no state: each test builds its own KindWorld, so one template's ship, shield and shots
// cannot affect the next.
class BulletContact : public ::testing::TestWithParam<ContactCase> {};

// Fires the bullet template right onto the ship and lets the physics meet them.
sb::ObjRef fireAt(KindWorld& w, const char* path, float power) {
  // The copy starts on the ship's own position, so with its speed set to 0 below the two meet
  // without any flight or aim being involved.
  sb::GameObject* copy = w.te->instantiate(path, w.ship->transform().position(), 180);
  // The shot component may sit on the root or on the child named "butlle", so both are tried. A
  // template without that child gives null here and is passed over.
  for (sb::GameObject* o : {copy, copy->findChild("butlle")}) {
    if (!o) continue;
    if (auto* b = o->getComponent<buttle>()) {
      // A shot with player set is classified as no hit on a ship or shield, so the flag has to be
      // cleared before the first physics step.
      b->player = false;
      b->speed = 0;
      b->buttlePower = power;
    }
  }
  // The pointer becomes an ObjRef, which turns false once the object is destroyed. Callers can
  // therefore ask about the shot after it has gone.
  return copy;
}

// The shot stands still on top of the ship for four frames, so a shot that survived its first
// contact could hit again. Two hits of 21 would cost 42 and fail the check on life.
TEST_P(BulletContact, HurtsTheShipOnceAndIsGone) {
  KindWorld w;
  Player* ship = w.addShip({0, -2, 0});
  const float life = ship->Playerlife;
  sb::ObjRef b = fireAt(w, GetParam().path, 20);
  w.frames(4);
  EXPECT_FALSE(b) << "used up by its hit";
  EXPECT_NEAR(life - ship->Playerlife, 21, 0.01f) << "one hit of 20 + 1";
}

// Shot, shield and hit box overlap from the start, so both contacts can be reported in one step.
// The ship's life must stay exactly as it was, whichever contact is handled first.
TEST_P(BulletContact, AShieldTakesTheHitAndTheShipNothingInTheSameFrame) {
  KindWorld w;
  Player* ship = w.addShip({0, -2, 0});
  ship->addDun();
  // The shield gets one frame before the shot appears, and the assertion makes sure the test does
  // not go on without it.
  w.frames(1);
  ASSERT_TRUE(ship->Dun);
  const float life = ship->Playerlife;
  sb::ObjRef b = fireAt(w, GetParam().path, 20);
  w.frames(4);
  EXPECT_FALSE(b);
  EXPECT_FLOAT_EQ(ship->Playerlife, life) << "the shield and the hit box touched in one step: counted once";
  // (a shot the shield object stops may meet the shield or the hit box first when it appears on
  // top of both; arriving from outside it meets the shield first, below)
  if (!GetParam().shieldStopsIt) EXPECT_FALSE(ship->Dun) << "absorbed by Playerdamage, which used the shield up";
}

// The shot comes from outside the shield here, which settles the order of contacts that the
// overlapping start above leaves open.
TEST(BulletContact, AFormationShotArrivingAtTheShieldVanishesAndTheShieldStays) {
  KindWorld w;
  Player* ship = w.addShip({0, -2, 0});
  ship->addDun();
  w.frames(1);
  const float life = ship->Playerlife;
  sb::GameObject* copy = w.te->instantiate("EnemyBullet/EnemyBullet3002_1", {0, 0, 0});
  auto* b = copy->findChild("butlle")->getComponent<EnemyBullet3002_1>();
  b->player = false;
  // The ship is 2 units below the start, so at speed 3 the shot is there after about 0.67 s. In
  // the full 1.5 s it would cover 4.5 units, just to the lower edge of the playfield, so its
  // disappearance points to the shield and not to the field limit.
  b->speed = 3;
  b->buttlePower = 20;
  // Direction and start signal are set by hand, as no formation is there to do it.
  b->postionvalue = {0, -1, 0};
  b->isCanGo = true;
  sb::ObjRef shot = copy;
  w.seconds(1.5f);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(ship->Dun) << "the shield stays";
  EXPECT_FLOAT_EQ(ship->Playerlife, life);
}

// Sixteen templates run through both parameterised tests. The flag is true for EnemyBullet3002_1
// alone, which excuses it from the check that the shield was used up.
INSTANTIATE_TEST_SUITE_P(
    EveryTemplate, BulletContact,
    ::testing::Values(ContactCase{"EnemyBullet/EnemyBullet1002", false}, ContactCase{"EnemyBullet/EnemyBullet1003", false},
                      ContactCase{"EnemyBullet/EnemyBullet1005", false}, ContactCase{"EnemyBullet/EnemyBullet1008", false},
                      ContactCase{"EnemyBullet/EnemyBullet1009", false}, ContactCase{"EnemyBullet/EnemyBullet2001", false},
                      ContactCase{"EnemyBullet/EnemyBullet2001_1", false}, ContactCase{"EnemyBullet/EnemyBullet2002", false},
                      ContactCase{"EnemyBullet/EnemyBullet2004", false}, ContactCase{"EnemyBullet/EnemyBullet2005", false},
                      ContactCase{"EnemyBullet/EnemyBullet3001_1", false}, ContactCase{"EnemyBullet/EnemyBullet3001_2", false},
                      ContactCase{"EnemyBullet/EnemyBullet3002_1", true}, ContactCase{"EnemyBullet/EnemyBullet3002_2", false},
                      ContactCase{"EnemyBullet/EnemyBullet3003_2", false},
                      ContactCase{"preinstall_butlle/rotate/rotate_bullet1", false}),
    [](const auto& i) {
      // GoogleTest accepts letters and digits in these names, and they must be unique.
      // "EnemyBullet/EnemyBullet2001_1" becomes "EnemyBullet2001x1", which stays distinct from
      // "EnemyBullet2001".
      std::string n = i.param.path;
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path would be
      // kept.
      n = n.substr(n.rfind('/') + 1);
      for (char& c : n)
        if (c == '_') c = 'x';
      return n;
    });

// Contact handling depends on these three things together: the layer decides which colliders meet,
// and classify needs both the tag and a buttle component before it takes an object for a shot.
TEST(BulletShapes, EveryEnemyBulletIsTaggedAndOnTheEnemyBulletLayer) {
  KindWorld w;
  for (const char* s : {"1002", "1003", "1005", "1008", "1009", "2001", "2001_1", "2002", "2004", "2005", "3001_1",
                        "3001_2", "3002_1", "3002_2", "3003_2"}) {
    sb::GameObject* copy = w.te->instantiate(std::string("EnemyBullet/EnemyBullet") + s, {0, 0, 0});
    sb::GameObject* b = copy->findChild("butlle");
    // An assertion and not an expectation, because the pointer is used on the next lines. It ends
    // the whole test, so templates later in the list are then not looked at.
    ASSERT_NE(b, nullptr) << s;
    EXPECT_TRUE(b->compareTag("buttle")) << s;
    auto* c = b->getComponent<sb::Collider2D>();
    ASSERT_NE(c, nullptr) << s;
    EXPECT_EQ(c->layer, "EnemyBullet") << s;
    EXPECT_NE(b->getComponent<buttle>(), nullptr) << s;
  }
}

// Turned by 180 degrees, the shell flies down from y 4 at speed 1 and is at y 2 when its two
// seconds are over.
TEST(SplittingShell, AfterTwoSecondsSplitsIntoSixWithItsPower) {
  KindWorld w;
  sb::GameObject* copy = w.te->instantiate("EnemyBullet/EnemyBullet2001", {0, 4, 0}, 180);
  auto* b = copy->findChild("butlle")->getComponent<EnemyBullet2001>();
  b->player = false;
  b->speed = 1;
  b->buttlePower = 17;
  // The two waits put the split between 1.95 s and 2.05 s. The pieces are then at most about 0.05
  // s old, so at speed 1 they are still within 0.05 of the splitting point.
  w.seconds(1.95f);
  EXPECT_EQ(w.shotCount(), 1u);
  w.seconds(0.1f);
  auto v = w.shots();
  ASSERT_EQ(v.size(), 6u);
  // A multiset keeps duplicates, so two pieces with the same angle would show up as a difference.
  // The order in which the shots are found does not matter.
  std::multiset<int> rot;
  for (const Shot& s : v) {
    EXPECT_EQ(s.copy->name(), "EnemyBullet2001_1");
    EXPECT_NEAR(s.position.y, 2, 0.05f) << "it split where it was after 2 s at speed 1";
    EXPECT_FLOAT_EQ(s.b->buttlePower, 17);
    EXPECT_FLOAT_EQ(s.b->speed, 1);
    // Rounding comes first so that a float such as 329.9999 counts as 330. The remainder then
    // folds a full turn of 360 to 0.
    rot.insert(static_cast<int>(std::lround(s.rotation)) % 360);
  }
  EXPECT_EQ(rot, (std::multiset<int>{270, 330, 30, 90, 150, 210}));
}

TEST(SplittingShell, LeavingTheFieldFirstItVanishesWithoutSplitting) {
  KindWorld w;
  // The lower edge of the playfield is at -4.5, so at speed 1 the shell crosses it after about 0.1
  // s, long before the two seconds are up.
  sb::GameObject* copy = w.te->instantiate("EnemyBullet/EnemyBullet2001", {0, -4.4f, 0}, 180);
  auto* b = copy->findChild("butlle")->getComponent<EnemyBullet2001>();
  b->speed = 1;
  w.seconds(2.5f);
  EXPECT_EQ(w.shotCount(), 0u);
}

// A bouncing shot's direction before and after its first edge.
struct BounceCase {
  // Start position, then the unit direction before and after the bounce. A side wall flips x and
  // keeps y, the top flips y and keeps x.
  sb::Vec3 start, dir, after;
};

class BouncingShot : public ::testing::TestWithParam<BounceCase> {};

TEST_P(BouncingShot, BouncesOffTheScreenEdge) {
  KindWorld w;
  sb::GameObject* copy = w.te->instantiate("EnemyBullet/EnemyBullet2002", GetParam().start);
  auto* b = copy->findChild("butlle")->getComponent<EnemyBullet2002>();
  b->speed = 4;
  w.frames(1);
  // The direction is written after one frame has run, so it replaces whatever the shot holds by
  // then.
  b->postionvalue = GetParam().dir;
  // At speed 4, fifty frames cover about 3.3 units. That is enough to reach the near edge and come
  // back a little, but too short to cross the screen to the opposite one, which would flip the
  // direction again.
  w.frames(50);  // past its first edge only
  EXPECT_NEAR(b->postionvalue.x, GetParam().after.x, 1e-4);
  EXPECT_NEAR(b->postionvalue.y, GetParam().after.y, 1e-4);
  const sb::Vec3 p = b->transform().position();
  // One frame at speed 4 moves the shot about 0.07, so the margin of 0.1 allows for a single step
  // past the edge.
  EXPECT_LE(std::abs(p.x), b->maxX + 0.1f);
  EXPECT_LE(std::abs(p.y), b->maxY + 0.1f);
}

// About 0.7071, the x and y part of a unit vector at 45 degrees.
const float kD = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(Table, BouncingShot,
                         ::testing::Values(BounceCase{{-1.5f, 0, 0}, {-kD, kD, 0}, {kD, kD, 0}},  // left wall at 45 degrees
                                           BounceCase{{0, 3.5f, 0}, {0, 1, 0}, {0, -1, 0}}),   // straight up, back down
                         [](const auto& i) { return i.index == 0 ? std::string("LeftWall") : std::string("Top"); });

TEST(BouncingShot, LivesTenSeconds) {
  KindWorld w;
  w.te->instantiate("EnemyBullet/EnemyBullet2002", {0, 0, 0});
  // The two waits bracket the lifetime: still there at 9.9 s, gone at 10.1 s.
  w.seconds(9.9f);
  EXPECT_EQ(w.shotCount(), 1u) << "it keeps bouncing inside the screen";
  w.seconds(0.2f);
  EXPECT_EQ(w.shotCount(), 0u);
}

TEST(EnemyGun, BurstsOfThreeShellsThenFourSecondsOfRest) {
  KindWorld w;
  sb::GameObject* g = w.te->createObject("gun");
  g->transform().setPosition({0, 2, 0});
  auto* gun = g->addComponent<Enmey_buttle>();
  gun->zidan = "1";
  std::vector<float> times;
  std::vector<sb::ObjRef> seen;
  // Stepping one frame at a time fixes each shell's appearance to within a frame. Ten seconds are
  // enough for the first burst and the start of the second, expected near 9.2 s.
  for (int f = 1; f <= 60 * 10; ++f) {
    w.frames(1);
    std::vector<sb::GameObject*> all;
    w.te->findAllWithTag("buttle", all);
    for (sb::GameObject* o : all) {
      // The name check keeps other objects with the same tag out, and the list of seen shells
      // makes each one add a single time.
      if (o->name() != "butlle" || std::find(seen.begin(), seen.end(), sb::ObjRef(o)) != seen.end()) continue;
      seen.emplace_back(o);
      times.push_back(static_cast<float>(f) * kFrame);
      auto* b = o->getComponent<buttle>();
      EXPECT_FALSE(b->player);
      EXPECT_FLOAT_EQ(b->speed, 6);
      EXPECT_LT(o->transform().up().y, 0) << "shells leave rotated to fly down";
    }
  }
  // first burst: 4 s of waiting, then three shells 0.3 s apart; the next 4 s after the last
  ASSERT_GE(times.size(), 4u);
  // The short gap comes before each shell, also the first, so the times are near 4.3, 4.6, 4.9 and
  // 9.2 s. The tolerance of three frames is 0.05 s.
  EXPECT_NEAR(times[0], 4 + 0.3f, 3 * kFrame);
  EXPECT_NEAR(times[1] - times[0], 0.3f, 3 * kFrame);
  EXPECT_NEAR(times[2] - times[1], 0.3f, 3 * kFrame);
  EXPECT_NEAR(times[3] - times[2], 4 + 0.3f, 3 * kFrame);
}

TEST(ShellCarrier, LetsItsChildrenGoAsSeparateShots) {
  KindWorld w;
  sb::GameObject* copy = w.te->instantiate("preinstall_butlle/shell1", {0, 1, 0}, 180);
  sb::ObjRef carrier = copy;
  // Counted before the frame runs, because the carrier is destroyed in it and its pointer must not
  // be used afterwards.
  const size_t kids = copy->children().size();
  ASSERT_GE(kids, 2u);
  w.frames(1);
  EXPECT_FALSE(carrier) << "the carrier removes itself";
  EXPECT_EQ(w.shotCount(), kids) << "its children stay in the world";
}

TEST(Emitters, SpiralTurnsTwentyDegreesEveryFourTenths) {
  KindWorld w;
  auto* e = w.te->createObject("spiral")->addComponent<rotate_bullet>();
  e->buttlestring = "1";
  e->augle = 30;
  // This covers the shots at 0.4 s and 0.8 s and stops well before the one at 1.2 s.
  w.seconds(0.85f);
  auto v = w.shots();
  ASSERT_EQ(v.size(), 2u);
  std::set<int> rot;
  for (const Shot& s : v) rot.insert(static_cast<int>(std::lround(s.copy->transform().rotation())));
  EXPECT_EQ(rot, (std::set<int>{30, 50}));
  // The angle is advanced after each shot: 30 is fired and becomes 50, 50 is fired and becomes 70,
  // which waits for the next one.
  EXPECT_FLOAT_EQ(e->augle, 70);
}

TEST(Emitters, FanAnglesAcrossTheLowerHalf) {
  // The first argument is the number of steps across 180 degrees, the second the index of the
  // shot. With 4 steps of 45 degrees, index 1 gives 180 + 45 = 225.
  EXPECT_FLOAT_EQ(sandan::shotAngle(6, 0), 180);
  EXPECT_FLOAT_EQ(sandan::shotAngle(6, 6), 360);
  EXPECT_FLOAT_EQ(sandan::shotAngle(4, 1), 225);
  EXPECT_FLOAT_EQ(sandan::shotAngle(7, 1), 205) << "whole degrees: 180 / 7 = 25";
  KindWorld w;
  // Both ends of the fan get a shot, so 6 steps give 7 shots and 0 steps still give one. A
  // negative count gives none.
  for (int mount : {6, 0, -1}) {
    auto* e = w.te->createObject("fan")->addComponent<sandan>();
    e->buttlestring = "1";
    e->mount_ = mount;
    w.seconds(2.05f);
    EXPECT_EQ(w.shotCount(), static_cast<size_t>(mount < 0 ? 0 : mount + 1)) << mount;
    // The emitter and its shots are removed before the next round, otherwise they would be added
    // to its count.
    w.te->destroy(&e->gameObject());
    w.clearShots();
  }
}

TEST(DeadlyShot, DestroysTheShipWhateverItsShield) {
  KindWorld w;
  Player* ship = w.addShip({0, -2, 0});
  ship->addDun();
  sb::GameObject* o = w.te->createObject("deadly");
  o->transform().setPosition({0, -2, 0});
  // The shot is built by hand and not from a template, so it needs its own collider and layer to
  // meet the ship.
  o->addComponent<sb::CircleCollider2D>()->setLayer("EnemyBullet");
  auto* d = o->addComponent<lethality_buttle>();
  d->player = false;
  d->speed = 0;
  w.frames(3);
  // The whole object has to be gone, not just its life used up, so the test counts tagged ships
  // and does not touch the pointer from addShip again.
  EXPECT_EQ(w.te->countWithTag("player"), 0u) << "the ship is gone";
}

}  // namespace
