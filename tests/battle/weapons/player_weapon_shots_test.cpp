// How the weapon projectiles behave in play: rebounds, homing, pulses, blasts, the beam and
// satellite cycles, aimed shots, lightning, the fire patch, and bounded spawning at zero
// cooldowns.
#include <gtest/gtest.h>

#include "battle/core/effects.h"
#include "battle/shots/buttle.h"
#include "battle/shots/player_buttle10.h"
#include "battle/shots/player_buttle2.h"
#include "battle/shots/player_buttle3.h"
#include "battle/shots/player_buttle4.h"
#include "battle/shots/player_buttle5.h"
#include "battle/shots/player_buttle7.h"
#include "battle/shots/player_buttle8.h"
#include "battle/shots/player_buttle9.h"
#include "battle/shots/shot_kernel.h"
#include "support/weapon_fixture.h"

using weapon_testing::WeaponTest;

namespace {

class WeaponShotsTest : public WeaponTest {
 protected:
  float rotation360(sb::GameObject* o) {
    float r = std::fmod(o->transform().rotation(), 360.0f);
    return r < 0 ? r + 360 : r;
  }
};

TEST_F(WeaponShotsTest, ArrowReboundsFromTheLeftEdgeMirroredAndLivesEightSecondsPlusDuration) {
  Player* ship = makeShip();
  ship->stayTimes = 2;
  auto arrow = shot::spawn<PlayerButtle3>(*te, "PlayerBullet/PlayerBullet3", {-2.5f, 0, 0});
  arrow->left = -1;
  arrow->angle = 30;
  arrow->speed = 6;
  arrow->Go();
  sb::ObjRef ref = arrow.root;
  EXPECT_FLOAT_EQ(rotation360(arrow.root), 30);  // leans left
  frames(1);
  const float minX = arrow->minX;
  int frame = 1;
  while (ref && rotation360(arrow.root) == 30 && frame < 120) frames(1), ++frame;
  ASSERT_TRUE(ref);
  EXPECT_NEAR(rotation360(arrow.root), 330, 1e-3);  // mirrored: now leans right
  EXPECT_LT(arrow.root->transform().position().x, minX + 0.2f);  // put back on the edge, moving off it
  EXPECT_GE(arrow.root->transform().position().x, minX);
  frames(60 * 10 - frame - 6);  // 9.9 s in
  EXPECT_TRUE(ref);
  frames(12);  // 10.1 s
  EXPECT_FALSE(ref);
}

TEST_F(WeaponShotsTest, SeekerWithoutEnemiesIsRemovedAtOnce) {
  readyShip();
  sb::ObjRef ball = shot::spawn<PlayerButtle4>(*te, "PlayerBullet/PlayerBullet4", {0, -2, 0}).root;
  frames(2);
  EXPECT_FALSE(ball);
}

TEST_F(WeaponShotsTest, SeekerStaysOnItsTargetThenSeeksTheNextAndEndsWithTheLast) {
  readyShip();
  Enemy* nearE = enemyAt({0, 0, 0});
  Enemy* farE = enemyAt({1.5f, 2, 0});
  // 2.04 units at 5 a second: no step lands within 0.01 of the target
  auto ball = shot::spawn<PlayerButtle4>(*te, "PlayerBullet/PlayerBullet4", {0, -2.04f, 0});
  ball->speed = 5;
  sb::ObjRef ref = ball.root;
  frames(2);
  EXPECT_EQ(ball->enemy.get(), &nearE->gameObject());
  frames(70);  // there in 0.4 s, then on it through the first pulse at 1 s
  ASSERT_TRUE(ref);
  EXPECT_EQ(ball->enemy.get(), &nearE->gameObject());
  const sb::Vec3 d = ball.root->transform().position() - nearE->transform().position();
  EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), 0.2f);
  EXPECT_NEAR(hits(nearE, ball->buttlePower), 1, 1e-6);
  EXPECT_NEAR(hits(farE, ball->buttlePower), 0, 1e-6);
  te->destroy(&nearE->gameObject());
  frames(3);
  EXPECT_EQ(ball->enemy.get(), &farE->gameObject());
  te->destroy(&farE->gameObject());
  frames(3);  // nothing left to seek
  EXPECT_FALSE(ref);
}

TEST_F(WeaponShotsTest, SeekerLivesFiveSecondsPlusDuration) {
  Player* p = readyShip();
  p->stayTimes = 1;
  enemyAt({-1, 0, 0});
  enemyAt({1, 0, 0});  // two enemies: it shuttles between them
  sb::ObjRef ref = shot::spawn<PlayerButtle4>(*te, "PlayerBullet/PlayerBullet4", {0, -2, 0}).root;
  frames(60 * 6 - 6);
  EXPECT_TRUE(ref);
  frames(12);
  EXPECT_FALSE(ref);
}

// A pulsed field touching an enemy hits it once per cycle: the interval off, then one physics
// step on.
TEST_F(WeaponShotsTest, ForceFieldHitsOncePerPulse) {
  struct Case {
    float interval;
    float seconds;
    double low, high;
  } cases[] = {{1, 3.05f, 2, 3}, {0.5f, 3.05f, 5, 6}, {0.25f, 2.05f, 7, 8}};
  for (const Case& c : cases) {
    Player* p = readyShip();
    levelTo(p, 5, 3);  // scale 1
    auto* field = p->Buttle5->getComponent<PlayerButtle5>();
    field->buttleSpeed = c.interval;
    Enemy* e = enemyAt(p->transform().position() + sb::Vec3{0.5f, 0, 0});
    frames(static_cast<int>(c.seconds * 60));
    const double n = hits(e, field->buttlePower);
    EXPECT_NEAR(n, std::round(n), 1e-3);
    EXPECT_GE(n, c.low) << "interval " << c.interval;
    EXPECT_LE(n, c.high) << "interval " << c.interval;
    p->gameObject().setActive(false);
    te->destroy(&p->gameObject());
    te->destroy(&e->gameObject());
    frames(1);
  }
}

// The blast of scale `area` hits every enemy it overlaps once; the missile body hurts no one.
TEST_F(WeaponShotsTest, MissileBlastReachesItsArea) {
  struct Case {
    float area;
    bool sideHit, farHit;
  } cases[] = {{2, true, false}, {4, true, true}};
  for (const Case& c : cases) {
    Enemy* front = enemyAt({0, 0, 0});
    Enemy* side = enemyAt({0.4f, 0, 0});
    Enemy* far = enemyAt({1.1f, 0, 0});
    auto m = shot::spawn<PlayerButtle7>(*te, "PlayerBullet/PlayerBullet7", {0, -0.5f, 0});
    m->boomPower = 20;
    m->area = c.area;
    m->Go();
    sb::ObjRef missile = m.root;
    frames(30);
    EXPECT_FALSE(missile);
    EXPECT_NEAR(hits(front, 20), 1, 1e-6) << "area " << c.area;
    EXPECT_NEAR(hits(side, 20), c.sideHit ? 1 : 0, 1e-6) << "area " << c.area;
    EXPECT_NEAR(hits(far, 20), c.farHit ? 1 : 0, 1e-6) << "area " << c.area;
    EXPECT_TRUE(all<PlayerButtle7_2>().empty());  // the blast faded after 0.3 s
    for (Enemy* e : {front, side, far}) te->destroy(&e->gameObject());
    frames(1);
  }
}

TEST_F(WeaponShotsTest, MissileLeavesThePlayfieldWithoutEnemies) {
  auto m = shot::spawn<PlayerButtle7>(*te, "PlayerBullet/PlayerBullet7", {0, 0, 0});
  m->Go();
  sb::ObjRef ref = m.root;
  frames(60);  // 6 units a second: past the top at 4.5 within the second
  EXPECT_FALSE(ref);
}

TEST_F(WeaponShotsTest, BeamCyclesFiveSecondsOnOfEleven) {
  Player* p = readyShip();
  levelTo(p, 11, 1);
  sb::GameObject* beam = p->Buttle11.get();
  struct Mark {
    float at;  // seconds after taking the level
    bool on;
  } marks[] = {{0.05f, true}, {4.9f, true}, {5.2f, false}, {10.9f, false}, {11.3f, true}, {15.9f, true}, {16.3f, false}};
  float t = 0;
  for (const Mark& m : marks) {
    frames(static_cast<int>(std::round((m.at - t) * 60)));
    t = m.at;
    EXPECT_EQ(beam->activeSelf(), m.on) << "at " << m.at << " s";
  }
}

TEST_F(WeaponShotsTest, BeamHurtsWhatIsInItOncePerPulse) {
  Player* p = readyShip();
  levelTo(p, 11, 4);
  Enemy* e = enemyAt(p->transform().position() + sb::Vec3{0, 3, 0});
  frames(61);  // 1 s on, pulses every 0.3 s
  const float power = p->Buttle11->getComponentInChildren<PlayerButtle11>()->buttlePower;
  const double n = hits(e, power);
  EXPECT_NEAR(n, std::round(n), 1e-3);
  EXPECT_GE(n, 3);
  EXPECT_LE(n, 4);
}

TEST_F(WeaponShotsTest, SatellitesWithdrawAfterTheirHitsAndReturnAfterTheirCooldown) {
  Player* p = readyShip();
  levelTo(p, 2, 1);
  frames(1);
  sb::GameObject* first = p->PlayerButtle2list[0].get();
  ASSERT_TRUE(first->activeInHierarchy());
  p->Buttle2HitTimes = p->Buttle2HitCD;  // five hits absorbed
  frames(1);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(p->Buttle2HitTimes, 0);
  frames(60 * 4 - 6);
  EXPECT_FALSE(first->activeSelf());
  frames(12);
  EXPECT_TRUE(first->activeSelf());
}

TEST_F(WeaponShotsTest, SatelliteEatsEnemyShotsAndHurtsEnemies) {
  Player* p = readyShip();
  levelTo(p, 2, 1);
  frames(1);
  sb::GameObject* sat = p->PlayerButtle2list[0].get();
  sat->transform().parent()->gameObject().getComponent<SelfRotate>()->speed = 0;  // hold still
  const sb::Vec3 at = sat->transform().position();
  auto placeShot = [&](bool enemyOwned) {
    auto s = shot::spawn<buttle>(*te, "PlayerBullet/Player2Bullet1", at);
    s->player = !enemyOwned;
    s->speed = 0;
    s->gameObject().setTag("buttle");
    s->gameObject().getComponent<sb::Collider2D>()->setLayer(enemyOwned ? "EnemyBullet" : "PlayerBullet");
    return sb::ObjRef(s.root);
  };
  sb::ObjRef enemyShot = placeShot(true);
  frames(2);
  EXPECT_FALSE(enemyShot);
  EXPECT_EQ(p->Buttle2HitTimes, 1);
  sb::ObjRef ownShot = placeShot(false);
  frames(2);
  EXPECT_TRUE(ownShot);  // not eaten, not counted
  EXPECT_EQ(p->Buttle2HitTimes, 1);
  te->destroy(ownShot.get());
  Enemy* e = enemyAt(at, 0.1f);
  frames(2);
  EXPECT_EQ(p->Buttle2HitTimes, 2);
  EXPECT_NEAR(hits(e, sat->getComponent<PlayerButtle2>()->buttlePower), 1, 1e-6);
}

// Spinning satellites sweep their ring: an enemy sitting on it is met by every satellite once a
// turn (200 degrees a second), and a field carried by a moving ship still touches what it reaches.
TEST_F(WeaponShotsTest, SpinningSatellitesAndAMovingFieldMeetWhatTheyReach) {
  Player* p = readyShip();
  levelTo(p, 2, 1);
  frames(1);
  sb::GameObject* sat = p->PlayerButtle2list[0].get();
  const sb::Vec3 centre = p->transform().position();
  const sb::Vec3 offset = sat->transform().position() - centre;
  // A quarter turn from both satellites (they sit opposite each other).
  Enemy* onRing = enemyAt(centre + sb::Vec3{-offset.y, offset.x, 0}, 0.2f);
  frames(60 * 2);  // a little more than one turn
  const double satHits = hits(onRing, sat->getComponent<PlayerButtle2>()->buttlePower);
  EXPECT_NEAR(satHits, 2, 1e-3) << "both satellites pass the enemy once";
  te->destroy(&onRing->gameObject());
  p->Buttle2HitTimes = 0;
  frames(1);

  levelTo(p, 5, 1);
  auto* field = p->Buttle5->getComponent<PlayerButtle5>();
  field->buttleSpeed = 0.25f;
  Enemy* ahead = enemyAt(centre + sb::Vec3{1.8f, 0, 0}, 0.2f);  // out of the field's reach
  frames(60);
  EXPECT_NEAR(hits(ahead, field->buttlePower), 0, 1e-3);
  p->transform().setPosition(centre + sb::Vec3{1.2f, 0, 0});  // the ship moves up to it
  frames(60);
  EXPECT_GE(hits(ahead, field->buttlePower), 2);
}

// The attack ships at every level reach the enemy straight ahead of the ship (where the main gun
// aims), and with the shipped values a level never hurts it less than the level before.
TEST_F(WeaponShotsTest, AttackShipsReachTheEnemyAheadAtEveryLevel) {
  Player* p = readyShip();
  const sb::Vec3 ahead = p->transform().position() + sb::Vec3{0, 3, 0};
  double before = 0;
  for (int level = 1; level <= 5; ++level) {
    levelTo(p, 6, level);
    frames(1);
    p->buttle6Time = 0;  // the ships stay out for the whole count
    for (const sb::ObjRef& s : p->PlayerButtle6list) {  // every stream's pulse from the start
      auto* stream = s->getComponentInChildren<PlayerButtle6>(true);
      stream->time_ = 0;
      stream->isCostHp = false;
    }
    Enemy* e = enemyAt(ahead, 0.25f);
    frames(60 * 3 + 30);  // three pulses of every stream that touches it
    const double dealt = kEnemyHp - e->hp;
    const float power = p->bulletpower * p->Bullet6Valuelist[static_cast<size_t>(level - 1)] / 100;
    EXPECT_GE(hits(e, power), 3) << "level " << level;
    EXPECT_GE(dealt, before) << "level " << level;
    before = dealt;
    te->destroy(&e->gameObject());
    frames(1);
  }
}

TEST_F(WeaponShotsTest, FastShotAimsAtTheNearestEnemyAndFliesThrough) {
  Enemy* e = enemyAt({1.5f, 1.5f, 0});
  enemyAt({-3, 3.5f, 0});
  auto s = shot::spawn<PlayerButtle8>(*te, "PlayerBullet/PlayerBullet8", {0, 0, 0});
  sb::ObjRef ref = s.root;
  frames(1);
  EXPECT_NEAR(rotation360(s.root), 315, 1e-3);  // up turned 45 degrees to the right
  EXPECT_FLOAT_EQ(s->speed, 8);
  frames(20);
  EXPECT_NEAR(hits(e, s->buttlePower), 1, 1e-6);
  EXPECT_TRUE(ref);  // flies on
}

TEST_F(WeaponShotsTest, FastShotReboundsOnceWithItsAttribute) {
  for (float attr : {0.0f, 1.0f}) {
    setAttr(21, attr);
    auto s = shot::spawn<PlayerButtle8>(*te, "PlayerBullet/PlayerBullet8", {0, 4, 0});  // straight up
    sb::ObjRef ref = s.root;
    frames(10);  // past the top edge at 5
    if (attr == 0) {
      EXPECT_FALSE(ref);
      continue;
    }
    ASSERT_TRUE(ref);
    EXPECT_EQ(s->count, 1);
    EXPECT_NEAR(rotation360(s.root), 180, 1e-3);  // turned back down
    frames(90);  // down to the bottom edge: gone at the second edge
    EXPECT_FALSE(ref);
  }
}

TEST_F(WeaponShotsTest, LightningStrikesTheNearestEnemyForATenthsOfASecond) {
  for (float size : {0.0f, 1.0f}) {
    setAttr(25, size);
    Enemy* nearE = enemyAt({1, 1, 0});
    Enemy* farE = enemyAt({-1.8f, 3.8f, 0});
    auto s = shot::spawn<PlayerButtle10>(*te, "PlayerBullet/PlayerBullet10", {0, -3.5f, 0});
    sb::ObjRef ref = s.root;
    frames(1);
    EXPECT_NEAR(s->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(s->transform().position().y, 1, 1e-5);
    EXPECT_FLOAT_EQ(s->transform().localScale.x, size != 0 ? 2 : 1);
    EXPECT_TRUE(s->gameObject().children()[0]->activeSelf());  // the strike shows
    frames(3);
    EXPECT_NEAR(hits(nearE, s->buttlePower), 1, 1e-6);
    EXPECT_NEAR(hits(farE, s->buttlePower), 0, 1e-6);
    frames(14);  // 0.3 s after its first frame
    EXPECT_FALSE(ref);
    te->destroy(&nearE->gameObject());
    te->destroy(&farE->gameObject());
    frames(1);
  }
  sb::ObjRef alone = shot::spawn<PlayerButtle10>(*te, "PlayerBullet/PlayerBullet10", {0, 0, 0}).root;
  frames(1);
  EXPECT_FALSE(alone);  // no enemy: gone at once
}

TEST_F(WeaponShotsTest, FirePatchBurnsOneSecondAndVortexDriftsOffScreen) {
  sb::ObjRef patch = shot::spawn<PlayerButtle12>(*te, "PlayerBullet/PlayerBullet12", {0, 0, 0}).root;
  auto v = shot::spawn<PlayerButtle9>(*te, "PlayerBullet/PlayerBullet9", {0, -3.5f, 0});
  sb::ObjRef vortex = v.root;
  frames(57);
  EXPECT_TRUE(patch);
  frames(6);
  EXPECT_FALSE(patch);
  EXPECT_NEAR(v.root->transform().position().y, -3.5f - 0.486f * 63 / 60, 0.02);
  frames(60 * 3);  // past -5
  EXPECT_FALSE(vortex);
}

// Cooldowns that equipment drives below zero fire every frame, yet each system spawns at most
// one volley a frame.
TEST_F(WeaponShotsTest, ZeroCooldownsSpawnOneVolleyAFrame) {
  setAttr(12, 20);  // arrows: 10 - 20 s
  setAttr(19, 5);   // missile: 2 - 5 s
  Player* p = readyShip();
  levelTo(p, 3, 5);
  levelTo(p, 7, 5);
  EXPECT_LT(p->Buttle3CD, 0);
  EXPECT_LT(p->Buttle7CD, 0);
  size_t arrows = 0;
  for (int f = 0; f < 30; ++f) {
    te->step(1.0f / 60);
    const size_t now = all<PlayerButtle3>().size();
    EXPECT_LE(now, arrows + 4);
    arrows = now;
  }
  EXPECT_EQ(arrows, 30u * 4);  // one volley of four every frame, none lost yet
  EXPECT_LE(all<PlayerButtle7>().size(), 30u);
}

}  // namespace
