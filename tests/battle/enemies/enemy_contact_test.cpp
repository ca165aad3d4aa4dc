// Contacts through the physics with the shipped templates: enemies against the ship.
#include <gtest/gtest.h>

#include "battle/enemies/blood.h"
#include "battle/enemies/enemy.h"
#include "battle/ship/player.h"
#include "battle/waves/game_level.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

// Lets shipped enemies and pickups touch the shipped ship through real physics steps, then checks
// life and survival. The fixture boots the game, clears the equipment bonuses and places the ship;
// objects are then spawned right on top of it.
struct ShippedBattle {
  testing_support::TestEngine te{testing_support::shippedAssets()};
  Player* ship = nullptr;
  ShippedBattle() {
    bootGame(*te.engine);
    GameManager::Instance->equipValue.assign(46, 0.0f);
    ship = te->instantiate("Player/player1", {0, -4, 0})->getComponent<Player>();
    te->runFrames(1);
  }
  Enemy* enemy(const char* model, sb::Vec3 at) {
    Enemy* e = te->instantiate(std::string("Enemy/") + model, at)->getComponent<Enemy>();
    // Without speed the enemy stays on the ship, so the contact lasts and depends on no movement.
    e->speed = 0;
    e->atk = 7;
    return e;
  }
};

TEST(EnemyContact, RammerHitsTheShipAndDies) {
  ShippedBattle b;
  ASSERT_NE(b.ship, nullptr);
  const float life = b.ship->Playerlife;
  // The reference turns false once the object is destroyed, where a plain pointer would dangle.
  sb::ObjRef rammer = &b.enemy("1001", {0, -4, 0})->gameObject();
  b.te->runFrames(3);
  EXPECT_FALSE(rammer) << "the rammer dies on contact";
  EXPECT_LT(b.ship->Playerlife, life);
}

TEST(EnemyContact, BaseKindHurtsTheShipOnceAndStays) {
  ShippedBattle b;
  const float life = b.ship->Playerlife;
  sb::ObjRef e = &b.enemy("1003", {0, -4, 0})->gameObject();
  b.te->runFrames(10);
  ASSERT_TRUE(e) << "the base kind stays after touching the ship";
  // Life after ten frames is the baseline: any damage repeated during the same contact would lower
  // it further.
  const float afterFirst = b.ship->Playerlife;
  EXPECT_LT(afterFirst, life);
  b.te->runFrames(10);
  EXPECT_FLOAT_EQ(b.ship->Playerlife, afterFirst) << "only the start of a contact hurts";
}

TEST(EnemyContact, HealPickupHealsTheShip) {
  ShippedBattle b;
  // 50 + 20 stays below the maximum of 100, so the cap plays no part.
  b.ship->Playerlife = 50;
  b.ship->playermaxlife = 100;
  Blood* drop = b.te->instantiate("BOX/Blood", {0, -4, 0})->getComponent<Blood>();
  drop->addValue = 20;
  b.te->runFrames(3);
  EXPECT_FLOAT_EQ(b.ship->Playerlife, 70);
}

}  // namespace
