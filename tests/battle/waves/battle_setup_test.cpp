// Battle setup: the ship's starting stats from the ship table, the talent step, the worn items'
// main values and the equipment attributes, and what the setup object creates on its first frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/ship/player.h"
#include "battle/waves/battle_setup.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

using testing_support::TestEngine;

namespace {

class BattleSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    bootGame(*te);
    gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    gm->playerDatas = {PlayerData{2, 1, 999, 99, 9}, PlayerData{1, 1, 300, 20, 5}};
    IntensifyItemData step1, step2;
    step1.Attack = 1, step1.Hp = 10, step1.Def = 1;
    step2.Attack = 3, step2.Hp = 30, step2.Def = 2;  // totals of two steps, not increments
    gm->intensifyItemDatas = {step1, step2};
    gm->equipValue.assign(46, 0.0f);
    ship = te->createObject("ship")->addComponent<Player>();
  }
  TestEngine te{testing_support::shippedAssets()};
  GameManager* gm = nullptr;
  Player* ship = nullptr;
};

struct SeedCase {
  const char* what;
  int intensifyLevel;
  float attack3, life29, defence38;  // equipment attributes 3, 29 and 38 (percent)
  float life, attack, defence;
};

TEST_F(BattleSetup, SeedsLifeAttackAndDefence) {
  const SeedCase cases[] = {
      {"ship row 1 alone", 0, 0, 0, 0, 300, 20, 5},
      {"first talent step", 1, 0, 0, 0, 310, 21, 6},
      {"second talent step replaces the first", 2, 0, 0, 0, 330, 23, 7},
      {"attribute 29 raises both life values", 0, 0, 20, 0, 360, 20, 5},
      {"attribute 3 raises attack", 0, 50, 0, 0, 300, 30, 5},
      {"attribute 38 raises defence", 0, 0, 0, 40, 300, 20, 7},
      {"talents and attributes together", 2, 10, 10, 100, 363, 25.3f, 14},
      {"talent level past the table keeps the top step", 7, 0, 0, 0, 330, 23, 7},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    gm->IntensifyLevel = c.intensifyLevel;
    gm->equipValue[2] = c.attack3;
    gm->equipValue[28] = c.life29;
    gm->equipValue[37] = c.defence38;
    ASSERT_TRUE(initMain_level::SeedPlayerStats(*ship));
    EXPECT_FLOAT_EQ(ship->playermaxlife, c.life);
    EXPECT_FLOAT_EQ(ship->Playerlife, c.life);
    EXPECT_FLOAT_EQ(ship->oldHp, c.life);
    EXPECT_FLOAT_EQ(ship->bulletpower, c.attack);
    EXPECT_FLOAT_EQ(ship->oldAtk, c.attack);
    EXPECT_FLOAT_EQ(ship->def, c.defence);
    EXPECT_FLOAT_EQ(ship->oldDef, c.defence);
    EXPECT_EQ(ship->Buttle1ID, 1001);
  }
}

// An owned item of the given slot type and level (quality 1: no attribute line counts).
Equip ownedItem(int id, int type, int level, int quality = 1) {
  Equip e;
  e.ID = id;
  e.EquipID = id / 10000;
  e.Type = type;
  e.Level = level;
  e.Quality = quality;
  e.ArmsAttribute = {1, 1, 1, 1};
  e.ArmsAttributeNum = {0, 0, 0, 0};
  return e;
}

// The number the detail popup shows after "攻击+", "防御+" or "血量+".
int shownMainValue(const GameManager& gm, const Equip& item) {
  const std::optional<std::string> text = equip::mainValueText(gm, item, item.Level);
  if (!text) return -1;
  return std::stoi(text->substr(text->find('+') + 1));
}

TEST_F(BattleSetup, WornItemsAddTheirShownMainValueBesideTheTalents) {
  // Main values by level: attack 10, 12, 14 ...; defence 3, 4, 5 ...; hit points 40, 50, 60 ...
  gm->equipMainNumDatas = {EquipMainNum{}, EquipMainNum{}, EquipMainNum{}};
  for (int L = 1; L <= 50; ++L) {
    gm->equipMainNumDatas[0].MainNum.push_back(10 + 2 * (L - 1));
    gm->equipMainNumDatas[1].MainNum.push_back(3 + (L - 1));
    gm->equipMainNumDatas[2].MainNum.push_back(40 + 10 * (L - 1));
  }
  gm->myEquipDatas = {ownedItem(1010000, 1, 3), ownedItem(2010000, 2, 1), ownedItem(3010000, 3, 2),
                      ownedItem(4010000, 4, 5), ownedItem(1010001, 1, 9)};
  struct Case {
    const char* what;
    std::vector<int> worn;
    int intensifyLevel;
    float attack3;  // attribute 3, percent
    float life, attack, defence;
  } cases[] = {
      {"nothing worn", {0, 0, 0, 0}, 0, 0, 300, 20, 5},
      {"a weapon of level 3: attack +14", {1010000, 0, 0, 0}, 0, 0, 300, 34, 5},
      {"a chip of level 1: attack +10", {0, 2010000, 0, 0}, 0, 0, 300, 30, 5},
      {"armour of level 2: defence +4", {0, 0, 3010000, 0}, 0, 0, 300, 20, 9},
      {"a core of level 5: hit points +80", {0, 0, 0, 4010000}, 0, 0, 380, 20, 5},
      {"the full set beside the second talent step", {1010000, 2010000, 3010000, 4010000}, 2, 0, 410, 47, 11},
      {"attribute 3 scales the sum", {1010000, 0, 0, 0}, 2, 50, 330, 55.5f, 7},
      {"an owned item not worn counts nothing", {0, 0, 0, 0}, 0, 0, 300, 20, 5},
      {"a slot naming an item no longer owned", {9990000, 0, 0, 0}, 0, 0, 300, 20, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm->myEquipedList = c.worn;
    gm->IntensifyLevel = c.intensifyLevel;
    gm->equipValue[2] = c.attack3;
    ASSERT_TRUE(initMain_level::SeedPlayerStats(*ship));
    EXPECT_FLOAT_EQ(ship->playermaxlife, c.life);
    EXPECT_FLOAT_EQ(ship->Playerlife, c.life);
    EXPECT_FLOAT_EQ(ship->oldHp, c.life);
    EXPECT_FLOAT_EQ(ship->bulletpower, c.attack);
    EXPECT_FLOAT_EQ(ship->oldAtk, c.attack);
    EXPECT_FLOAT_EQ(ship->def, c.defence);
    EXPECT_FLOAT_EQ(ship->oldDef, c.defence);
  }
  // What battle adds is exactly what each item's popup shows, at every level.
  gm->IntensifyLevel = 0;
  gm->equipValue[2] = 0;
  for (int type = 1; type <= 4; ++type)
    for (int level : {1, 7, 50}) {
      SCOPED_TRACE(std::to_string(type) + " at level " + std::to_string(level));
      gm->myEquipDatas = {ownedItem(1010000, type, level, 5)};
      gm->myEquipedList = {0, 0, 0, 0};
      gm->myEquipedList[static_cast<size_t>(type - 1)] = 1010000;
      ASSERT_TRUE(initMain_level::SeedPlayerStats(*ship));
      const float gain = type <= 2 ? ship->bulletpower - 20 : type == 3 ? ship->def - 5 : ship->playermaxlife - 300;
      EXPECT_FLOAT_EQ(gain, static_cast<float>(shownMainValue(*gm, gm->myEquipDatas[0])));
    }
}

TEST_F(BattleSetup, WithoutShipRowTheShipKeepsItsDefaults) {
  gm->playerDatas = {PlayerData{2, 1, 999, 99, 9}};
  EXPECT_FALSE(initMain_level::SeedPlayerStats(*ship));
  EXPECT_FLOAT_EQ(ship->Playerlife, 100);
  EXPECT_FLOAT_EQ(ship->bulletpower, 5);
  EXPECT_EQ(ship->Buttle1ID, 1003);
}

// The setup object's first frame: wave controller and ship created, ship at (0, -4, 0) wherever
// the setup object stands, stats written from a fresh fold of the worn equipment.
TEST(BattleSetupScene, CreatesWaveControllerAndShipAtTheStart) {
  testing_support::TempDir dir;
  namespace fs = std::filesystem;
  fs::copy(testing_support::shippedAssets() / "PlayerData", dir.path() / "PlayerData", fs::copy_options::recursive);
  dir.write("GameLevel/Gamelevel.json", R"({"name": "Gamelevel"})");
  // The ship component stays switched off: only what setup writes is looked at.
  dir.write("Player/player1.json", R"({"name": "player1", "components": [{"type": "Player", "enabled": false}]})");
  dir.write("Scenes/setup.json",
            R"({"objects": [{"name": "init", "position": [1, 2, 0], "components": [{"type": "initMain_level"}]}]})");
  TestEngine te(dir.path());
  bootGame(*te);
  GameManager* gm = GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  gm->equipValue.assign(46, 50.0f);  // stale stats from an earlier fold; setup folds again
  te->loadScene("setup");
  te->step(0);
  te->step(1.0f / 60);

  EXPECT_NE(te->find("Gamelevel"), nullptr);
  Player* ship = te->findObjectOfType<Player>(true);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->transform().position(), (sb::Vec3{0, -4, 0}));
  const PlayerData* row = gm->findPlayerData(1);
  ASSERT_NE(row, nullptr);
  // Nothing worn in a fresh store: the base row exactly.
  EXPECT_FLOAT_EQ(ship->playermaxlife, static_cast<float>(row->HP));
  EXPECT_FLOAT_EQ(ship->bulletpower, static_cast<float>(row->Atk));
  EXPECT_FLOAT_EQ(ship->def, row->Def);
}

}  // namespace
