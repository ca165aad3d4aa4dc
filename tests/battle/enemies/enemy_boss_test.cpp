// The bosses 3001-3003 and the drone on their shipped templates: pattern timers, warning lines,
// minion calls, the win, and the edge cases where two things happen in one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/enemies/boss_life_bar.h"
#include "battle/enemies/enemy1002.h"
#include "battle/enemies/enemy3001.h"
#include "battle/enemies/enemy3002.h"
#include "battle/enemies/enemy3003.h"
#include "battle/enemies/enemy3003_2.h"
#include "battle/hud/settlement_ui.h"
#include "battle/shots/enemy_bullet3002_1.h"
#include "battle/shots/enemy_bullet3003_1.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widgets.h"
#include "support/enemy_kinds_fixture.h"

using namespace enemy_kinds;

namespace {

// Steps simulated battles frame by frame and checks when boss patterns start, what they put on the
// field and where it flies. Pattern tests spawn a boss whose path list is emptied, then either
// wait out a timer or write a value just short of its threshold so that the pattern starts almost
// at once. The win and life bar tests load a real scene with HUD and result panel and hit the
// enemies directly. Several hits made without a step between them stand for events of the same
// frame.
template <class T>
std::vector<T*> all(KindWorld& w) {
  std::vector<T*> v;
  w.te->findObjectsOfType(v);
  return v;
}

// Runs until the predicate holds (at most `limit` seconds); the seconds it took or -1.
template <class F>
float until(KindWorld& w, float limit, F&& f) {
  // The limit becomes a frame count, so 2.5 s is at most 150 frames. A frame runs before the first
  // check, so a condition that already holds still costs one frame.
  for (int i = 1; i <= static_cast<int>(limit * 60); ++i) {
    w.frames(1);
    if (f()) return static_cast<float>(i) * kFrame;
  }
  // Negative on purpose: callers compare with EXPECT_GT(..., 0) or a near value, so a timeout
  // fails their check.
  return -1;
}

std::vector<Shot> shotsOf(KindWorld& w, const char* name) {
  std::vector<Shot> out;
  for (const Shot& s : w.shots())
    if (s.copy->name() == name) out.push_back(s);
  return out;
}

// No minions in the way of a pattern test.
template <class B>
B* quietBoss(KindWorld& w, const char* model, sb::Vec3 at = {0, 2.5f, 0}) {
  // The attack of 11 is what later numbers rest on: shells carry power 11, and the beam takes 11 +
  // 1 = 12 life a hit.
  B* b = w.spawn<B>(model, at, 11);
  b->monster.path.clear();
  return b;
}

TEST(Boss3001, AimedShellEveryThreeSeconds) {
  KindWorld w;
  w.addShip({1, -4, 0});
  quietBoss<Enemy3001>(w, "3001");
  // The slack of two and a half frames absorbs whole-frame stepping and rounding in the summed
  // timer.
  EXPECT_NEAR(until(w, 4, [&] { return !shotsOf(w, "EnemyBullet3001_1").empty(); }), 3, 2.5f * kFrame);
  w.frames(2);
  auto v = shotsOf(w, "EnemyBullet3001_1");
  ASSERT_EQ(v.size(), 1u);
  // its nose (own down axis) points at the ship
  const sb::Vec3 down = -v[0].body->transform().up();
  // Measured from the shell's present position, not the boss's. A shell flying straight at the
  // ship keeps this direction as it moves, so the frames already flown don't matter.
  const sb::Vec3 toShip = (sb::Vec3{1, -4, 0} - v[0].position).normalized();
  EXPECT_NEAR(down.x, toShip.x, 0.02f);
  EXPECT_NEAR(down.y, toShip.y, 0.02f);
  EXPECT_FLOAT_EQ(v[0].b->speed, 6);
  EXPECT_FLOAT_EQ(v[0].b->buttlePower, 11);
}

TEST(Boss3001, SevenWarningLinesThenAFanAlongTheSameAngles) {
  // Both runs expect the same angles; without a ship the centre of the fan is straight down.
  for (bool withShip : {true, false}) {
    KindWorld w;
    if (withShip) w.addShip({-1.2f, -4, 0});
    auto* b = quietBoss<Enemy3001>(w, "3001");
    w.frames(1);
    ASSERT_EQ(b->lineRendererlist.size(), 7u);
    EXPECT_NE(b->gameObject().findChild("Line_6"), nullptr);
    b->skill1Time = -100;  // no aimed shells in the way
    // With the one frame already run this ends near 7.92 s, just short of the 8 s threshold; the
    // next 0.3 s carries the timer to about 8.22 s.
    w.seconds(7.9f);
    for (auto& l : b->lineRendererlist) EXPECT_FALSE(l->enabled()) << "hidden before 8 s";
    w.seconds(0.3f);
    const sb::Vec3 from = b->transform().position();
    const sb::Vec3 aim = withShip ? (sb::Vec3{-1.2f, -4, 0} - from).normalized() : sb::Vec3{0, -1, 0};
    std::vector<int> lineAngles;
    for (auto& l : b->lineRendererlist) {
      ASSERT_TRUE(l->enabled());
      const sb::Vec3 d = l->endPosition - l->startPosition;
      // Angles are taken relative to the aim and rounded to whole degrees, so the list reads the
      // same wherever the boss stands. The order of the list is checked too, from -36 up to 36.
      lineAngles.push_back(static_cast<int>(std::lround(sb::signedAngleDeg({aim.x, aim.y}, {d.x, d.y}))));
    }
    EXPECT_EQ(lineAngles, (std::vector<int>{-36, -24, -12, 0, 12, 24, 36})) << "with ship " << withShip;
    EXPECT_GT(until(w, 2.5f, [&] { return !shotsOf(w, "EnemyBullet3001_2").empty(); }), 0);
    for (auto& l : b->lineRendererlist) EXPECT_FALSE(l->enabled()) << "hidden once the fan flies";
    w.frames(2);
    // A multiset keeps duplicates: two shots at one angle with another angle left out would still
    // fail.
    std::multiset<int> fan;
    for (const Shot& s : shotsOf(w, "EnemyBullet3001_2")) {
      const sb::Vec2 v = s.body->getComponent<sb::Rigidbody2D>()->velocity;
      ASSERT_GT(v.magnitude(), 1);
      // The shots leave from bulletPos, so their aim is measured there, whereas the warning lines
      // were measured from the boss's own position.
      const sb::Vec3 aimNow = withShip ? (sb::Vec3{-1.2f, -4, 0} - b->bulletPos->transform().position()).normalized()
                                       : sb::Vec3{0, -1, 0};
      // Rounds to the nearest even degree, which tolerates almost a degree of drift: 23.4 / 2 =
      // 11.7 rounds to 12 and gives 24.
      fan.insert(static_cast<int>(std::lround(sb::signedAngleDeg({aimNow.x, aimNow.y}, v) / 2)) * 2);
    }
    EXPECT_EQ(fan, (std::multiset<int>{-36, -24, -12, 0, 12, 24, 36})) << "with ship " << withShip;
  }
}

TEST(Boss3002, FormationLeavesTogetherInParallelAtTheShip) {
  KindWorld w;
  w.addShip({-2, -4, 0});  // lower left of the boss
  auto* b = quietBoss<Enemy3002>(w, "3002");
  // A timeout returns -1 and an early volley returns less than 5, so the one comparison catches
  // both.
  ASSERT_GT(until(w, 6, [&] { return !shotsOf(w, "EnemyBullet3002_1").empty(); }), 5);
  auto v = shotsOf(w, "EnemyBullet3002_1");
  EXPECT_EQ(v.size(), b->objlist.size());
  // Direction is checked on the anchor first and then on each shot. Aiming from every shot's own
  // place would make the paths converge on the ship instead of running parallel.
  const sb::Vec3 anchorDown = -b->obj->transform().up();
  const sb::Vec3 toShip = (sb::Vec3{-2, -4, 0} - b->obj->transform().position()).normalized();
  EXPECT_NEAR(anchorDown.x, toShip.x, 0.02f) << "the anchor's down axis points at the ship";
  EXPECT_NEAR(anchorDown.y, toShip.y, 0.02f);
  for (const Shot& s : v) {
    auto* f = s.body->getComponent<EnemyBullet3002_1>();
    EXPECT_TRUE(f->isCanGo);
    EXPECT_NEAR(f->postionvalue.x, toShip.x, 0.02f) << "all parallel";
    EXPECT_NEAR(f->postionvalue.y, toShip.y, 0.02f);
    EXPECT_FLOAT_EQ(f->speed, 3);
  }
}

TEST(Boss3002, StreamOfTenWhileHoldingStillAndTheFormationWaits) {
  KindWorld w;
  w.addShip({0, -4, 0});
  auto* b = quietBoss<Enemy3002>(w, "3002");
  w.frames(1);
  // 0.01 s short of 15 s, less than one frame, so the stream begins within the two frames run
  // below.
  b->skill2Time = 14.99f;
  // Far below its threshold, so the formation can't start first and take the stream's turn.
  b->skill1Time = -100;
  w.frames(2);
  ASSERT_TRUE(b->buttleOK2);
  b->skill1Time = 4.99f;  // due during the stream
  const float x = b->transform().position().x;
  int streamed = 0;
  // A shot stays on the field for many frames, so it is counted only when first seen. The list
  // holds object references to tell the shots apart.
  std::vector<sb::ObjRef> seen;
  float t = 0;
  // The 4 s cap ends the loop if the stream never finishes; the count and the duration below then
  // fail instead of the test hanging.
  while (b->buttleOK2 && t < 4) {
    w.frames(1);
    t += kFrame;
    EXPECT_TRUE(shotsOf(w, "EnemyBullet3002_1").empty()) << "the formation waits for the stream";
    // The flag is read again because the stream may end in the frame just run, and from then on
    // the boss is free to move.
    if (b->buttleOK2) EXPECT_FLOAT_EQ(b->transform().position().x, x) << "holds still";
    for (const Shot& s : shotsOf(w, "EnemyBullet3002_2"))
      if (std::find(seen.begin(), seen.end(), sb::ObjRef(s.copy)) == seen.end()) {
        seen.emplace_back(s.copy);
        ++streamed;
        EXPECT_LT(s.body->transform().up().y, 0) << "the stream flies down";
      }
  }
  EXPECT_EQ(streamed, 10);
  // Ten shots 0.2 s apart make 2 s; the slack covers the gap before the first shot and after the
  // last.
  EXPECT_NEAR(t, 10 * 0.2f, 0.3f);
  EXPECT_FALSE(b->isSkill2Shoot);
  w.frames(2);
  // The formation's timer was set to 4.99 s during the stream, so it needs no fresh 5 s wait once
  // the boss is free.
  EXPECT_FALSE(shotsOf(w, "EnemyBullet3002_1").empty()) << "the formation follows the stream at once";
}

TEST(Boss3003, WarningThenATwoSecondSweepHoldingStill) {
  KindWorld w;
  w.addShip({0.5f, -4, 0});
  auto* b = quietBoss<Enemy3003>(w, "3003");
  w.frames(1);
  ASSERT_TRUE(b->skill1);
  // The beam component sits on a child, while its parent is what gets switched on and turned.
  // Activity and rotation are therefore read from the parent.
  sb::GameObject* pivot = b->skill1->gameObject().parent();
  ASSERT_NE(pivot, nullptr);
  EXPECT_FALSE(pivot->activeSelf());
  w.seconds(8.1f);
  EXPECT_TRUE(b->lineRenderer->enabled()) << "warning from 8 s";
  EXPECT_FALSE(pivot->activeSelf());
  // Waits for the beam itself; by the frame it appears the warning line must already be off.
  ASSERT_GT(until(w, 2.5f, [&] { return pivot->activeSelf(); }), 0);
  EXPECT_FALSE(b->lineRenderer->enabled());
  EXPECT_TRUE(b->isSkill1Shoot);
  EXPECT_FLOAT_EQ(b->skill1->buttlePower, 11);
  const float r0 = pivot->transform().rotation();
  const float x0 = b->transform().position().x;
  // The time from beam on to beam off. The rotation is read after the beam is switched off, so it
  // is the angle where the sweep ended.
  const float swept = until(w, 3, [&] { return !pivot->activeSelf(); });
  EXPECT_NEAR(swept, 2, 3 * kFrame);
  EXPECT_FALSE(b->isSkill1Shoot) << "the beam hands the boss back";
  EXPECT_FLOAT_EQ(b->transform().position().x, x0) << "the boss held still while sweeping";
  const float turned = pivot->transform().rotation() - r0;
  // The sign is dropped because the sweep may turn either way: 2 s at 10 degrees a second is 20
  // degrees.
  EXPECT_NEAR(std::abs(turned), 20, 0.5f) << "10 degrees a second";
}

TEST(Boss3003, TheBeamHurtsAtMostOncePerHalfSecond) {
  KindWorld w;
  Player* ship = w.addShip({0, -1, 0});
  auto* b = quietBoss<Enemy3003>(w, "3003", {0, 2.5f, 0});
  // Standing still keeps the boss directly above the ship, so the beam's path crosses it.
  b->speed = 0;
  w.frames(1);
  // Starts the sweep about a frame into the run, so the 2.1 s that follow cover all of its 2 s.
  b->skill1Time = 9.99f;
  const float life = ship->Playerlife;
  w.seconds(2.1f);
  const float hits = (life - ship->Playerlife) / 12.0f;  // atk 11: 11 + 1 a hit
  EXPECT_GE(hits, 1) << "a ship in the beam is hurt";
  // Five and not four, because both ends count: hits at 0, 0.5, 1, 1.5 and 2 s fit into the sweep.
  EXPECT_LE(hits, 5) << "at most once per 0.5 s over the 2 s sweep";
}

TEST(Boss3003, SevenDronesEveryTwentySecondsLaterWhileTheBeamSweeps) {
  KindWorld w;
  w.addShip();
  auto* b = quietBoss<Enemy3003>(w, "3003");
  w.frames(1);
  b->skill1Time = 9.9f;  // the sweep runs from 0.1 s to 2.1 s
  b->skill2Time = 19.5f; // drones due at 0.5 s
  // The running count numbers what the boss calls: starting at 4, seven drones get 30030000 + 4 up
  // to + 10 and leave the count at 11.
  b->count = 4;
  w.seconds(1);
  EXPECT_TRUE(all<Enemy3003_2>(w).empty()) << "held back while the beam sweeps";
  const float x0 = b->transform().position().x;
  // This reaches 1.9 s, still inside the sweep that ends near 2.1 s. The drones must then appear
  // within the following second.
  w.seconds(0.9f);
  EXPECT_FLOAT_EQ(b->transform().position().x, x0) << "and the boss does not move meanwhile";
  ASSERT_GT(until(w, 1, [&] { return !all<Enemy3003_2>(w).empty(); }), 0);
  auto drones = all<Enemy3003_2>(w);
  ASSERT_EQ(drones.size(), 7u);
  std::set<int64_t> ids;
  for (Enemy3003_2* d : drones) {
    ids.insert(d->ObjID);
    const sb::Vec3 p = d->transform().position();
    EXPECT_LE(std::abs(p.x), 1.9f);
    EXPECT_GE(p.y, 2 - 0.1f);
    EXPECT_LE(p.y, 4.5f);
  }
  EXPECT_EQ(ids, (std::set<int64_t>{30030004, 30030005, 30030006, 30030007, 30030008, 30030009, 30030010}));
  EXPECT_EQ(b->count, 11);
}

// The minion call of each boss.
struct MinionCase {
  const char* model;
  // The ObjID of the boss's first minion, the model number times 10000; each further minion adds
  // one.
  int64_t base;
  // True when the boss calls Enemy1002 minions, whose num field is checked as well.
  bool diver;
};

class BossMinions : public ::testing::TestWithParam<MinionCase> {};

TEST_P(BossMinions, EveryTwoSecondsWithTheSecondToLastWavesStats) {
  const MinionCase& c = GetParam();
  KindWorld w;
  w.addShip();
  w.gm->selectLevel = 2;
  // Level numbers start at 1, so level 2 is entry 1 of the list.
  const auto& turns = w.gm->levelDatas[1].Turnlist;
  // The first plane group of the wave before the last sets the minions' stats. This needs a level
  // of at least two waves; with fewer, the unsigned index would wrap round.
  const EnemyPlaneData* row = w.gm->findEnemyPlaneData(turns[turns.size() - 2].PlaneDatalist[0].id);
  ASSERT_NE(row, nullptr);
  // Spawned without quietBoss, since this test needs the paths that quietBoss empties.
  w.spawn(c.model, {0, 2.5f, 0});
  std::vector<Enemy*> minions;
  auto minionsNow = [&] {
    std::vector<Enemy*> v, out;
    w.te->findObjectsOfType(v);
    for (Enemy* e : v)
      if (e->ID < 3000) out.push_back(e);
    return out;
  };
  EXPECT_NEAR(until(w, 3, [&] { return !minionsNow().empty(); }), 2, 2.5f * kFrame);
  // Calls come at 2 s and 4 s, so about 4.05 s of battle holds exactly two minions; a third isn't
  // due before 6 s.
  w.seconds(2.05f);
  minions = minionsNow();
  ASSERT_EQ(minions.size(), 2u);
  // Sorted by ObjID so that the checks don't depend on the order in which the engine lists
  // objects.
  std::sort(minions.begin(), minions.end(), [](Enemy* a, Enemy* b) { return a->ObjID < b->ObjID; });
  EXPECT_EQ(minions[0]->ObjID, c.base);
  EXPECT_EQ(minions[1]->ObjID, c.base + 1);
  for (Enemy* m : minions) {
    EXPECT_FLOAT_EQ(m->hp, static_cast<float>(row->hp));
    EXPECT_FLOAT_EQ(m->atk, static_cast<float>(row->atk));
    EXPECT_EQ(m->exp, row->exp);
    EXPECT_EQ(m->gold, row->gold);
    if (c.diver) {
      auto* d = dynamic_cast<Enemy1002*>(m);
      ASSERT_NE(d, nullptr) << "3002 calls divers";
      // num is the sign of the side the diver is on: 1 right of the centre, otherwise -1, which
      // includes x = 0.
      EXPECT_EQ(d->num, d->transform().position().x > 0 ? 1 : -1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BossMinions,
                         ::testing::Values(MinionCase{"3001", 30010000, false}, MinionCase{"3002", 30020000, true},
                                           MinionCase{"3003", 30030000, false}),
                         [](const auto& i) { return std::string("Enemy") + i.param.model; });

TEST(BossMinions, ALevelWithoutASecondToLastWaveGivesMinionsTheirTemplateStats) {
  KindWorld w;
  // Two ways to have no such wave: a level cut down to one wave, and a level number beyond the
  // list. Both must give null rather than read out of range.
  w.gm->levelDatas[0].Turnlist.resize(1);
  w.gm->selectLevel = 1;
  EXPECT_EQ(Boss::minionStats(), nullptr);
  w.gm->selectLevel = 99;
  EXPECT_EQ(Boss::minionStats(), nullptr);
}

// A battle scene with its HUD and result panel, a boss and a few minions.
struct WonBattle : KindWorld {
  UI_plane* hud = nullptr;
  SettleMentUI* panel = nullptr;
  WonBattle() {
    // The level is chosen before the scene loads, so the scene's objects start with it already
    // set.
    gm->selectLevel = 1;
    te->loadScene("1");
    te->step(0);
    frames(2);
    hud = te->findObjectOfType<UI_plane>(true);
    panel = hud->settleMentUI.get();
    ship = te->findObjectOfType<Player>();
    // So much life that stray shots and contacts can't lose the battle before the test decides it.
    ship->playermaxlife = ship->Playerlife = 1e6f;
    // Stops the wave generator, so that the enemies on the field come from the test or from the
    // boss it spawned.
    if (GameLevel* l = te->findObjectOfType<GameLevel>()) l->isCanGenerate = false;
  }
};

TEST(BossDeath, WinsClearsTheFieldAndPaysOnce) {
  WonBattle w;
  Enemy* boss = w.spawn("3001", {0, 2.5f, 0});
  boss->gold = 10;
  boss->goldOdds = 1;
  boss->exp = 0;
  // By 4.1 s the boss has called minions at 2 s and 4 s and fired its shell at 3 s, so there is
  // something of both tags to clear.
  w.seconds(4.1f);  // minions and a shell on the field
  ASSERT_GT(w.te->countWithTag("enemy"), 1u);
  ASSERT_GT(w.te->countWithTag("buttle"), 0u);
  const int gold = w.hud->GetGoldCount;
  boss->hp = 1;
  boss->Enemydamage(boss->transform().position(), 1000);
  // No frame runs between the two hits, so the boss object is hit again after its death; the gold
  // must still rise by 10 only.
  boss->Enemydamage(boss->transform().position(), 1000);
  EXPECT_TRUE(w.panel->gameObject().activeSelf());
  EXPECT_TRUE(w.panel->isWin);
  EXPECT_EQ(w.hud->GetGoldCount, gold + 10) << "the boss pays once";
  w.frames(1);
  EXPECT_EQ(w.te->countWithTag("enemy"), 0u);
  EXPECT_EQ(w.te->countWithTag("buttle"), 0u);
}

TEST(BossDeath, AMinionHitAfterTheWinInTheSameFrameCountsNothing) {
  WonBattle w;
  Enemy* boss = w.spawn("3002", {0, 2.5f, 0});
  Enemy* minion = w.spawn("1003", {1, 3, 0});
  minion->hp = 1;
  minion->gold = 50;
  minion->goldOdds = 1;
  minion->exp = 1000;
  boss->hp = 1;
  boss->exp = 0;
  boss->goldOdds = 0;
  boss->Enemydamage({0, 0, 0}, 1000);
  // Read after the win, so whatever the minion might add shows up. Its certain 50 gold and 1000
  // exp would make a wrongly counted kill obvious.
  const int gold = w.hud->GetGoldCount;
  const float exp = w.ship->playerExp;
  minion->Enemydamage({0, 0, 0}, 1000);
  EXPECT_EQ(w.hud->GetGoldCount, gold);
  EXPECT_FLOAT_EQ(w.ship->playerExp, exp);
  EXPECT_EQ(w.panel->GetGoldCount, gold);
}

TEST(BossDeath, BossAndShipDyingInOneFrameEndTheBattleOnce) {
  for (bool bossFirst : {true, false}) {
    WonBattle w;
    Enemy* boss = w.spawn("3003", {0, 2.5f, 0});
    boss->hp = 1;
    boss->goldOdds = 1;
    boss->gold = 7;
    boss->exp = 0;
    const int gold = w.hud->GetGoldCount;
    if (bossFirst) boss->Enemydamage({0, 0, 0}, 1000);
    // Undoes the huge life given by the fixture, so a single hit ends the ship.
    w.ship->Playerlife = 1;
    w.ship->Playerdamage({0, 0, 0}, 1000);
    if (!bossFirst) boss->Enemydamage({0, 0, 0}, 1000);
    w.frames(1);
    EXPECT_TRUE(w.panel->gameObject().activeSelf());
    EXPECT_EQ(w.panel->isWin, bossFirst) << "whichever came first decides";
    EXPECT_EQ(w.hud->GetGoldCount, gold + (bossFirst ? 7 : 0)) << "a boss hit after the loss pays nothing";
  }
}

TEST(DroneDeath, ShotAndRammingInOneStepDieOnce) {
  KindWorld w;
  Player* ship = w.addShip({0, -1, 0});
  // Placed exactly on the ship, so the contact would happen if the dead drone could still ram.
  auto* d = w.spawn<Enemy3003_2>("3003_2", {0, -1, 0}, 10);
  d->exp = 3;
  d->hp = 1;
  d->goldOdds = 1;
  d->gold = 5;
  UI_plane* hud = w.addHud();
  const float life = ship->Playerlife;
  d->Enemydamage({0, 0, 0}, 1000);  // shot down ...
  w.frames(3);                      // ... and touching the ship in the same step
  // no ram of a drone already dead, and no shards bursting unseen on top of the ship
  EXPECT_FLOAT_EQ(ship->Playerlife, life);
  EXPECT_EQ(hud->GetGoldCount, 5) << "one gold drop";
  EXPECT_TRUE(all<Enemy3003_2>(w).empty());
}

TEST(DroneDeath, RammingHurtsTheShipAndBursts) {
  KindWorld w;
  Player* ship = w.addShip({0, -1, 0});
  GameLevel* level = w.addLevel();
  w.frames(1);
  // Set after a first frame, so the level's own start can't overwrite these values. With three
  // waves and the first one running, a counted kill would lower enemyCount from 5 to 4.
  level->isCanGenerate = false;
  level->enemyDestoryNumDic.clear();
  level->levelData.Turnlist.resize(3);
  level->turnNum = 0;
  level->enemyCount = 5;
  auto* d = w.spawn<Enemy3003_2>("3003_2", {0, -1, 0}, 10);
  const float life = ship->Playerlife;
  w.frames(3);
  EXPECT_TRUE(all<Enemy3003_2>(w).empty());
  // The drone's attack is 10 and a hit takes one more, so 11 is one ram and nothing else.
  EXPECT_NEAR(life - ship->Playerlife, 11, 0.01f) << "the ram only: its shards do not burst on top of the ship";
  EXPECT_EQ(level->enemyCount, 5) << "drones are not counted as kills";
  (void)d;
}

}  // namespace

namespace {

TEST(BossBar, ShownWithTheBossFollowingItsLifeAndGoneWithIt) {
  WonBattle w;
  BossLifeBar* bar = w.te->findObjectOfType<BossLifeBar>(true);
  ASSERT_NE(bar, nullptr) << "the battle HUD carries the boss bar";
  ASSERT_TRUE(bar->bar);
  EXPECT_FALSE(bar->bar->gameObject().activeSelf()) << "no boss, no bar";
  EXPECT_FALSE(bar->warning->activeSelf());
  Enemy* boss = w.spawn("3001", {0, 2.5f, 0});
  // Set before the next frame, when the bar first sees the boss and takes 400 as the full life.
  boss->hp = 400;
  w.frames(1);
  EXPECT_TRUE(bar->bar->gameObject().activeInHierarchy());
  EXPECT_TRUE(bar->warning->activeInHierarchy()) << "the arrival banner";
  boss->Enemydamage(boss->transform().position(), 99);  // 100 of 400
  w.frames(1);
  EXPECT_LT(boss->hp, 400);
  // Compared with the boss's real life rather than a fixed 0.75, because a critical hit could take
  // more than 100.
  EXPECT_NEAR(bar->bar->value, boss->hp / 400, 0.02f) << "the share of the life it entered with";
  w.seconds(2.6f);
  EXPECT_FALSE(bar->warning->activeSelf()) << "the banner goes after its time";
  boss->hp = 1;
  boss->Enemydamage(boss->transform().position(), 1000);
  w.frames(1);
  EXPECT_FALSE(bar->bar->gameObject().activeSelf());
}

}  // namespace
