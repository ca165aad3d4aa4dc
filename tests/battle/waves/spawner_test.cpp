// The scene-placed spawner and the kinds it makes: the turret cycle with its boss, timed spawns,
// the turret/diver/laser-carrier kinds, the speech bubbles and the turrets' supply boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/core/port.h"
#include "battle/enemies/at_enemy.h"
#include "battle/enemies/box_pickups.h"
#include "battle/enemies/gz_enemy.h"
#include "battle/enemies/jg_enemy.h"
#include "battle/enemies/voiceenemy.h"
#include "battle/waves/battle_setup.h"
#include "battle/waves/enmeyfactory.h"
#include "platform/physics/physics.h"
#include "support/enemy_fixture.h"

using enemy_testing::BattleWorld;

namespace {

constexpr float kSpawnerFrame = 1.0f / 60;

std::string turretTemplate(bool boss) {
  return std::string(R"({"name":"T","tag":"enemy","components":[{"type":"AT_enemy","speed":0,"hengspeed":0,"BOSSYES":)") +
         (boss ? "true" : "false") + R"(,"viocestring":"v"}]})";
}

struct SpawnerWorld : BattleWorld {
  SpawnerWorld() {
    te.writeAsset("AT/Turret.json", turretTemplate(false));
    te.writeAsset("AT/Boss0.json", turretTemplate(true));
    te.writeAsset("AT/Boss1.json", turretTemplate(true));
    te.writeAsset("GZ/Diver.json", R"({"name":"D","tag":"enemy","position":[1,3,0],"rotation":30,
      "components":[{"type":"GZ_enemy","speed":0}]})");
    for (const char* t : {"Hited/Destoryed", "BOX/BOX_addmoney", "BOX/BOX_addMaxButtle", "BOX/BOX_addButtle",
                          "BOX/BOX_addjinyan", "BOX/boxvoice", "UIvoice/v", "UIvoice/UIananniu"})
      te.writeAsset(std::string(t) + ".json", R"({"name":")" + std::string(t) + R"("})");
    Plane_Gameclass::ATenemymount = 0;
    Plane_Gameclass::ATenemyboss = 1;
  }
  Enmeyfactory* addSpawner(Enmeyfactory::enemyType state) {
    Enmeyfactory* s = engine().createObject("spawner")->addComponent<Enmeyfactory>();
    s->statetype = state;
    s->enemytype = {sb::Prefab{"GZ/Diver"}};
    s->ATenemytype = {sb::Prefab{"AT/Turret"}};
    s->Bossenemytype = {sb::Prefab{"AT/Boss0"}, sb::Prefab{"AT/Boss1"}};
    return s;
  }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kSpawnerFrame)); i < n; ++i) engine().step(kSpawnerFrame);
  }
  std::vector<AT_enemy*> turrets(bool bosses) {
    std::vector<AT_enemy*> all, out;
    engine().findObjectsOfType(all);
    for (AT_enemy* t : all)
      if (t->BOSSYES == bosses && !t->isDead()) out.push_back(t);
    return out;
  }
  // Kills every ordinary turret alive (through the damage entry point, as shots do).
  int killTurrets() {
    int n = 0;
    for (AT_enemy* t : turrets(false)) {
      t->Enemydamage({}, 1e6f);
      ++n;
    }
    return n;
  }
  // Live objects of that name, anywhere in the tree.
  int count(const std::string& name) {
    int n = 0;
    forEach([&](sb::GameObject& o) {
      if (o.name() == name && !o.destroyPending()) ++n;
    });
    return n;
  }
  template <class F>
  void forEach(F&& fn) {
    std::vector<sb::GameObject*> stack(engine().roots().begin(), engine().roots().end());
    while (!stack.empty()) {
      sb::GameObject* o = stack.back();
      stack.pop_back();
      fn(*o);
      for (sb::GameObject* c : o->children()) stack.push_back(c);
    }
  }
};

TEST(SpawnerTest, TurretCycleSendsEveryBatchThenTheBossAndWaitsForTheTurrets) {
  SpawnerWorld w;
  Enmeyfactory* s = w.addSpawner(Enmeyfactory::ATenemy);
  s->ATmount = 3;
  s->ATlevelmount = 3;
  w.run(kSpawnerFrame);  // first frame: counters saved, the boss count armed, one enemy sent
  EXPECT_EQ(s->jiluATmount, 3);
  EXPECT_EQ(s->jiluATlevelmount, 3);
  EXPECT_EQ(Plane_Gameclass::ATenemyboss, 1);
  EXPECT_EQ(w.count("D"), 1);

  int sent = 0;
  for (int batch = 0; batch < 4; ++batch) {
    // A batch: one turret every 4 s (strictly past the threshold), three in all. The timer runs
    // on while the spawner waits, so after the first batch the next one opens with a turret at once.
    w.run(3.9f);
    EXPECT_EQ(static_cast<int>(w.turrets(false).size()), batch == 0 ? 0 : 1) << "batch " << batch;
    w.run(0.2f + 8.2f);
    ASSERT_EQ(static_cast<int>(w.turrets(false).size()), 3) << "batch " << batch;
    EXPECT_EQ(Plane_Gameclass::ATenemymount, 3);
    EXPECT_EQ(s->statetype, batch < 3 ? Enmeyfactory::Nothing : Enmeyfactory::Bossenemy);
    // A turret left alive holds the spawner back, however long.
    w.run(20);
    EXPECT_EQ(static_cast<int>(w.turrets(false).size()), 3);
    EXPECT_TRUE(w.turrets(true).empty());
    sent += w.killTurrets();
    EXPECT_EQ(Plane_Gameclass::ATenemymount, 0);
    w.run(kSpawnerFrame * 2);
  }
  EXPECT_EQ(sent, 12);  // ATmount 3, ATlevelmount 3: twelve turrets before the boss
  w.run(kSpawnerFrame);
  ASSERT_EQ(w.turrets(true).size(), 1u);
  EXPECT_EQ(s->statetype, Enmeyfactory::Nothing);
  EXPECT_EQ(s->ATlevelmount, -1);
  // Idle afterwards: no further turrets while the boss lives.
  w.run(30);
  EXPECT_TRUE(w.turrets(false).empty());
}

TEST(SpawnerTest, TwoBossesComeLastElementFirstAndTheLastOneWins) {
  SpawnerWorld w;
  UI_plane* hud = w.addHud();
  Enmeyfactory* s = w.addSpawner(Enmeyfactory::ATenemy);
  s->ATmount = 1;
  s->ATlevelmount = 0;
  s->bossmount = 2;
  w.run(kSpawnerFrame);
  EXPECT_EQ(Plane_Gameclass::ATenemyboss, 2);
  w.run(4.2f);
  ASSERT_EQ(w.killTurrets(), 1);
  w.run(kSpawnerFrame * 2);
  std::vector<AT_enemy*> bosses = w.turrets(true);
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(bosses[0]->gameObject().name(), "T");
  // The boss of the first cycle is element 1; its death restarts the cycle of waiting spawners.
  bosses[0]->Enemydamage({}, 1e6f);
  EXPECT_EQ(Plane_Gameclass::ATenemyboss, 1);
  EXPECT_FALSE(hud->ended());
  EXPECT_EQ(s->ATlevelmount, 0);  // restored by newbosslaile
  EXPECT_EQ(s->mounthave, 0);
  w.run(kSpawnerFrame * 2);
  EXPECT_EQ(s->statetype, Enmeyfactory::ATenemy);
  w.run(4.2f);
  ASSERT_EQ(w.killTurrets(), 1);
  w.run(kSpawnerFrame * 2);
  bosses = w.turrets(true);
  ASSERT_EQ(bosses.size(), 1u);
  // The second boss: hit twice in one step, it wins once and the counter stops at zero.
  bosses[0]->Enemydamage({}, 1e6f);
  bosses[0]->Enemydamage({}, 1e6f);
  bosses[0]->EnemyDestory();
  EXPECT_TRUE(hud->ended());
  EXPECT_EQ(Plane_Gameclass::ATenemyboss, 0);
  // Nothing more is sent once the battle is won.
  w.run(30);
  EXPECT_TRUE(w.turrets(false).empty());
  EXPECT_TRUE(w.turrets(true).empty());
}

TEST(SpawnerTest, ABossDyingAfterTheBattleEndedRestartsNothing) {
  SpawnerWorld w;
  UI_plane* hud = w.addHud();
  Enmeyfactory* s = w.addSpawner(Enmeyfactory::Nothing);
  s->bossmount = 3;
  w.run(kSpawnerFrame);
  s->ATlevelmount = -1;  // idle after a boss
  hud->GameFail();
  AT_enemy* boss = w.engine().instantiate("AT/Boss0", {0, 3, 0})->getComponent<AT_enemy>();
  boss->Enemydamage({}, 1e6f);
  EXPECT_EQ(Plane_Gameclass::ATenemyboss, 3);
  EXPECT_EQ(s->ATlevelmount, -1);
}

TEST(SpawnerTest, TimedStateSpawnsAtTheTemplatePoseEveryInterval) {
  SpawnerWorld w;
  Enmeyfactory* s = w.addSpawner(Enmeyfactory::GZenemy);
  s->enemytime = 5;
  w.run(kSpawnerFrame);
  EXPECT_EQ(w.count("D"), 1);  // the first-frame enemy
  std::vector<GZ_enemy*> divers;
  w.engine().findObjectsOfType(divers);
  ASSERT_EQ(divers.size(), 1u);
  EXPECT_EQ(divers[0]->ObjID, Enmeyfactory::kFirstEnemyObjID);
  EXPECT_FLOAT_EQ(divers[0]->transform().position().y, 2.5f);
  w.run(4.9f);
  EXPECT_EQ(w.count("D"), 1);
  w.run(0.2f);
  EXPECT_EQ(w.count("D"), 2);
  w.run(10.05f);
  EXPECT_EQ(w.count("D"), 4);
  divers.clear();
  w.engine().findObjectsOfType(divers);
  // The timed spawns stand where their template puts them (these divers do not move).
  EXPECT_FLOAT_EQ(divers.back()->transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(divers.back()->transform().position().y, 3.0f);
}

TEST(SpawnerTest, PlainEnemyStateSpawnsOnlyOnTheFirstFrame) {
  SpawnerWorld w;
  w.addSpawner(Enmeyfactory::enemy);
  w.run(60);
  EXPECT_EQ(w.count("D"), 1);
}

TEST(SpawnerTest, ATurretLeftOverFromAnEarlierBattleDoesNotHoldTheCycleBack) {
  SpawnerWorld w;
  Plane_Gameclass::ATenemymount = 5;  // an earlier battle ended with turrets alive
  Enmeyfactory* s = w.addSpawner(Enmeyfactory::Nothing);
  s->ATlevelmount = 2;
  w.run(kSpawnerFrame * 2);
  EXPECT_EQ(s->statetype, Enmeyfactory::ATenemy);
}

TEST(SpawnerTest, MissingBossTemplateIsLoggedNotACrash) {
  SpawnerWorld w;
  Enmeyfactory* s = w.addSpawner(Enmeyfactory::Bossenemy);
  s->ATlevelmount = -1;  // every batch sent
  s->Bossenemytype.clear();
  w.run(kSpawnerFrame * 2);
  EXPECT_EQ(s->statetype, Enmeyfactory::Nothing);
  EXPECT_TRUE(w.turrets(true).empty());
}

TEST(SpawnerKindsTest, OrdinaryTurretScattersItsBoxesAndCountsItselfOut) {
  SpawnerWorld w;
  int otherBoxes = 0;
  for (int seed = 0; seed < 40; ++seed) {
    w.engine().random().setSeed(static_cast<uint64_t>(seed));
    AT_enemy* t = w.engine().instantiate("AT/Turret", {0.5f, 2, 0})->getComponent<AT_enemy>();
    t->moneymount = 20;
    Plane_Gameclass::ATenemymount = seed % 2;  // never below zero
    t->EnemyDestory();
    t->EnemyDestory();  // a second death in the same step changes nothing
    EXPECT_EQ(Plane_Gameclass::ATenemymount, 0);
    int money = 0, others = 0;
    w.forEach([&](sb::GameObject& o) {
      if (o.destroyPending()) return;
      const std::string& n = o.name();
      const sb::Vec3 p = o.transform().position();
      if (n == "BOX/BOX_addmoney") {
        ++money;
        EXPECT_LE(std::fabs(p.x - 0.5f), 1.0f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 1.0f);
      } else if (n == "BOX/BOX_addMaxButtle" || n == "BOX/BOX_addButtle" || n == "BOX/BOX_addjinyan") {
        ++others;
        EXPECT_LE(std::fabs(p.x - 0.5f), 0.5f);
      }
    });
    EXPECT_EQ(money, 20);
    EXPECT_LE(others, 1);
    otherBoxes += others;
    for (sb::GameObject* o : w.engine().roots())
      if (o->name().rfind("BOX/", 0) == 0 || o->name() == "Hited/Destoryed") w.engine().destroy(o);
    w.engine().step(kSpawnerFrame);
  }
  // Each of the three boxes comes on one roll in ten: about 12 in 40 deaths.
  EXPECT_GT(otherBoxes, 3);
  EXPECT_LT(otherBoxes, 25);
}

TEST(SpawnerKindsTest, TurretWanderStaysInsideItsBox) {
  SpawnerWorld w;
  AT_enemy* t = w.engine().instantiate("AT/Turret", {0, 2, 0})->getComponent<AT_enemy>();
  t->hengspeed = 0.05f;
  for (int i = 0; i < 3000; ++i) {
    w.engine().step(kSpawnerFrame);
    const sb::Vec3 p = t->transform().position();
    ASSERT_GE(p.x, -t->move_x - 2 * t->hengspeed) << i;
    ASSERT_LE(p.x, t->move_x + 2 * t->hengspeed) << i;
    ASSERT_GE(p.y, t->move_y_down - 2 * t->hengspeed) << i;
    ASSERT_LE(p.y, t->move_y_up + 2 * t->hengspeed) << i;
  }
}

TEST(SpawnerKindsTest, DiverLocksTheShipAndStopsDriftingAboveIt) {
  SpawnerWorld w;
  Player* ship = w.addPlayer();
  ship->transform().setPosition({0.1f, -4, 0});
  GZ_enemy* d = w.engine().instantiate("GZ/Diver", {-1, 4, 0})->getComponent<GZ_enemy>();
  d->speed = 0.02f;
  d->left_right = 1;
  w.engine().step(kSpawnerFrame);  // Start
  for (int i = 0; i < 20; ++i) w.engine().step(kSpawnerFrame);
  EXPECT_TRUE(d->Qpostion);
  EXPECT_FLOAT_EQ(d->postion.x, 0.1f);
  ship->transform().setPosition({-1.5f, -4, 0});  // moving later does not change the target
  float lastX = 0;
  for (int i = 0; i < 120; ++i) {
    w.engine().step(kSpawnerFrame);
    lastX = d->transform().position().x;
  }
  EXPECT_LT(std::fabs(lastX - 0.1f), GZ_enemy::kAligned);
  const float x = d->transform().position().x;
  const float y = d->transform().position().y;
  w.engine().step(kSpawnerFrame);
  EXPECT_FLOAT_EQ(d->transform().position().x, x);  // straight down now
  EXPECT_LT(d->transform().position().y, y);
}

TEST(SpawnerKindsTest, LaserCarrierTakesItsLaserAndGivesNothing) {
  SpawnerWorld w;
  Player* ship = w.addPlayer();
  const float exp = ship->playerExp;
  w.te.writeAsset("JG/Carrier.json", R"({"name":"J","tag":"enemy","components":[{"type":"JG_enemy","exp":50,
    "jiguang":{"ref":"Laser"}}],"children":[{"name":"Laser"}]})");
  JG_enemy* j = w.engine().instantiate("JG/Carrier", {0, 2, 0})->getComponent<JG_enemy>();
  sb::GameObject* laser = j->jiguang.get();
  ASSERT_NE(laser, nullptr);
  j->Enemydamage({}, 1e6f);
  EXPECT_TRUE(laser->destroyPending());
  EXPECT_TRUE(j->gameObject().destroyPending());
  EXPECT_EQ(ship->playerExp, exp);
}

TEST(SpawnerKindsTest, SpeechBubblesGoToOrdinaryTurretsAndRetryUntilOneExists) {
  SpawnerWorld w;
  voiceenemy* v = w.engine().createObject("voices")->addComponent<voiceenemy>();
  w.run(5);
  EXPECT_GT(v->shuohuatime, 4.0f);  // nobody to talk: the timer runs on
  AT_enemy* boss = w.engine().instantiate("AT/Boss0", {0, 3, 0})->getComponent<AT_enemy>();
  w.run(0.5f);
  EXPECT_EQ(boss->gameObject().children().size(), 0u);  // bosses do not talk
  AT_enemy* t = w.engine().instantiate("AT/Turret", {1, 3, 0})->getComponent<AT_enemy>();
  w.run(2);
  ASSERT_EQ(t->gameObject().children().size(), 1u);
  EXPECT_EQ(t->gameObject().children()[0]->name(), "UIvoice/v");
  EXPECT_LT(v->shuohuatime, 4.0f);
}

TEST(SpawnerKindsTest, SupplyBoxesHomeInWhenLevelWithTheShipAndApplyOnce) {
  SpawnerWorld w;
  Player* ship = w.addPlayer();
  sb::GameObject* hitBox = ship->gameObject().children().at(0);
  sb::CircleCollider2D* hitCollider = hitBox->addComponent<sb::CircleCollider2D>();
  ship->transform().setPosition({0, 0, 0});
  sb::GameObject* box = w.engine().createObject("box");
  box->transform().setPosition({1, 1.49f, 0});
  auto* free = box->addComponent<box_movefree>();
  auto* homing = box->addComponent<box_movetoPlayer>();
  homing->setEnabled(false);
  auto* game = box->addComponent<box_game>();
  game->boxtype = addbuttleMax;
  w.engine().step(kSpawnerFrame);
  w.engine().step(kSpawnerFrame);
  EXPECT_FALSE(free->enabled());
  EXPECT_TRUE(homing->enabled());
  // The pull starts after movetime and never overshoots the ship.
  w.run(0.9f);
  EXPECT_NEAR(box->transform().position().y, 1.49f, 1e-4);
  w.run(0.2f);
  EXPECT_LT(box->transform().position().y, 1.49f);
  for (int i = 0; i < 40; ++i) {
    w.engine().step(kSpawnerFrame);
    const sb::Vec3 p = box->transform().position();
    ASSERT_GE(p.x, -1e-5f);
    ASSERT_GE(p.y, -1e-5f);
  }
  EXPECT_NEAR(box->transform().position().x, 0, 1e-5);
  ship->playermaxlife = 100;
  ship->Playerlife = 95;
  game->OnTriggerEnter(*hitCollider);
  game->OnTriggerEnter(*hitCollider);
  EXPECT_FLOAT_EQ(ship->Playerlife, 100);
  EXPECT_TRUE(box->destroyPending());
  EXPECT_EQ(w.count("BOX/boxvoice"), 1);
}

}  // namespace
