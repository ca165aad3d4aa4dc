#pragma once
// A bare battle for ship tests: the game state with the shipped tables, a ship with its hit box
// and edge markers, and small stand-ins for the effect templates the ship creates.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/ship/player.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace player_testing {

class ShipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(testing_support::shippedAssets() / "PlayerData", te.assets() / "PlayerData",
                          std::filesystem::copy_options::recursive);
    for (const char* folder : {"Player", "PlayerBullet", "Hited", "BOX", "Art", "Sound"})
      testing_support::copyShippedFolder(te.assets(), folder);
    te.writeAsset("EnemyHited/EnemyHited.json", R"({"name":"EnemyHited"})");
    te.writeAsset("EnemyDestory/EnemyDestory.json", R"({"name":"EnemyDestory"})");
    gm = te->createObject("GameManager")->addComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance, gm);
    te->step(1.0f / 60);  // loads the tables
    gm->equipValue.assign(46, 0.0f);
  }

  // A ship with the base stats battle setup would give it, not yet through its first frame.
  Player* makeShip(float hp = 100, float atk = 10, float def = 0) {
    sb::GameObject* root = te->createObject("player1");
    root->transform().setPosition({0, -4, 0});
    Player* p = root->addComponent<Player>();
    sb::GameObject* hit = te->createObject("hit", root);
    hit->setTag("player");
    const sb::Vec3 markers[] = {{-0.4f, 0, 0}, {0.4f, 0, 0}, {0, 0.4f, 0}, {0, -0.4f, 0}};
    for (const sb::Vec3& m : markers) {
      sb::GameObject* o = te->createObject("limit", root);
      o->transform().localPosition = m;
      p->limit.push_back(o);
    }
    p->playermaxlife = p->Playerlife = p->oldHp = hp;
    p->bulletpower = p->oldAtk = atk;
    p->def = p->oldDef = def;
    p->Buttle1ID = 1001;
    return p;
  }

  // The shipped ship template, as battle setup places and seeds it.
  Player* spawnShip(int gun = 1001, float atk = 10) {
    sb::GameObject* root = te->instantiate("Player/player1", {0, -4, 0});
    Player* p = root->getComponent<Player>();
    p->playermaxlife = p->Playerlife = p->oldHp = 100;
    p->bulletpower = p->oldAtk = atk;
    p->Buttle1ID = gun;
    return p;
  }

  void frames(int n, float dt = 1.0f / 60) { te->runFrames(n, dt); }
  void setAttr(int index, float v) { gm->equipValue[static_cast<size_t>(index)] = v; }
  void setValues(int id, std::vector<float> values) {
    for (auto& row : gm->playerButtleDatas)
      if (row.ID == id) row.valuelist = values;
  }

  testing_support::TestEngine te;
  GameManager* gm = nullptr;
};

}  // namespace player_testing
