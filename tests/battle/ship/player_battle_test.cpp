// The ship against real enemies of the shipped templates: the main gun kills, the kill pays
// experience, a level gained stops time and spawning, and the poison cloud hurts what it meets.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemies/enemy.h"
#include "battle/ship/player.h"
#include "battle/shots/player_buttle13.h"
#include "battle/waves/game_level.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

class ShipBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    bootGame(*te);
    gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    gm->equipValue.assign(46, 0.0f);
    ship = te->instantiate("Player/player1", {0, -4, 0})->getComponent<Player>();
    ship->playermaxlife = ship->Playerlife = ship->oldHp = 100;
    ship->bulletpower = ship->oldAtk = 10;
    ship->Buttle1ID = 1001;
  }
  Enemy* enemyAt(sb::Vec3 pos, float hp, int exp) {
    Enemy* e = te->instantiate("Enemy/1001", pos)->getComponentInChildren<Enemy>();
    e->hp = hp;
    e->exp = exp;
    e->def = 0;
    e->speed = 0;
    e->ID = 1001;
    return e;
  }
  testing_support::TestEngine te{testing_support::shippedAssets()};
  GameManager* gm = nullptr;
  Player* ship = nullptr;
};

TEST_F(ShipBattle, MainGunKillPaysExperienceAndOpensTheChoice) {
  gm->expDatas = {{1, 5}, {2, 500}};
  ship->critTimes = 0;  // keep the hits predictable
  te->runFrames(1);
  ship->critTimes = 0;
  sb::GameObject* level = te->createObject("GameLevel");
  GameLevel* gl = level->addComponent<GameLevel>();
  Enemy* e = enemyAt({0, 0, 0}, 25, 5);
  sb::Ref<Enemy> ref = e;
  for (int f = 0; f < 600 && ref; ++f) te->step(1.0f / 60);
  ASSERT_FALSE(ref) << "the main gun never killed the enemy";
  EXPECT_EQ(ship->playerLevel, 1);
  EXPECT_FLOAT_EQ(ship->playerExp, 0);
  EXPECT_FLOAT_EQ(te->time().timeScale, 0);
  EXPECT_TRUE(ship->isBreaking);
  EXPECT_FALSE(gl->isCanGenerate);
}

TEST_F(ShipBattle, PoisonCloudHurtsEveryEnemyItTouchesOncePerPulse) {
  te->runFrames(1);
  Enemy* e = enemyAt({1.5f, 2, 0}, 10000, 0);
  sb::GameObject* cloud = te->instantiate("PlayerBullet/PlayerButtle13", {1.5f, 2, 0});
  cloud->transform().localScale = {0.5f, 0.5f, 1};
  auto* c = cloud->findChild("butlle")->getComponent<PlayerButtle13>();
  c->buttlePower = 10;
  ship->critTimes = 0;
  te->runFrames(72);  // 1.2 s at a 0.5 s pulse, while the cloud drifts over the enemy
  EXPECT_FLOAT_EQ(10000 - e->hp, 2 * 11);
}

}  // namespace
