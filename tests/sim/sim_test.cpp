// The balance simulator: card policies, the bot's steering, determinism of a whole battle, the
// command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/ship/player.h"
#include "battle/shots/laser_buttle.h"
#include "battle/waves/battle_setup.h"
#include "game.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "sim/battle_bot.h"
#include "sim/battle_sim.h"
#include "sim/card_policy.h"
#include "sim/career.h"
#include "sim/career_equipment.h"
#include "sim/career_hub.h"
#include "sim/simulate.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"
#include "support/equip_builder.h"
#include "support/test_engine.h"

namespace {

using sim::CardPolicy;

struct ShippedGame {
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  explicit ShippedGame(uint64_t seed) {
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(testing_support::shippedAssets()), &prefs, seed);
    sb::Physics2D::install(*engine);
    bootGame(*engine);
  }
  // Level 1 loaded and three frames in: the ship (null if the scene has none).
  Player* startLevelOne() {
    GameManager::Instance->selectLevel = 1;
    engine->loadScene("1");
    for (int i = 0; i < 3; ++i) engine->step(1.0f / 60);
    return engine->findObjectOfType<Player>();
  }
};

TEST(SimCardPolicyTest, PoliciesPickAsTheyPromise) {
  Player ship;
  ship.buttleLevellist = {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // main gun 3, satellites 4
  struct Case {
    CardPolicy policy;
    std::vector<int> cards;
    int chosen;
  } cases[] = {
      {CardPolicy::Priority, {105, 1, 107}, 1},    // the main gun before passives
      {CardPolicy::Priority, {107, 105, 102}, 102},  // attack first among passives
      {CardPolicy::Priority, {6, 11}, 11},
      {CardPolicy::Greedy, {2, 105}, 2},           // satellites at 4: the evolution is worth most
      {CardPolicy::Greedy, {1, 7}, 7},             // a new missile beats a fourth main gun level
      {CardPolicy::Greedy, {107, 103}, 103},       // gold only is worth nothing in battle
      {CardPolicy::Random, {42}, 42},
  };
  sb::Random rng(7);
  for (const Case& c : cases) EXPECT_EQ(sim::chooseCard(c.policy, c.cards, ship, rng), c.chosen);
  EXPECT_EQ(sim::skillLevel(ship, 2), 4);
  EXPECT_EQ(sim::skillLevel(ship, 3), 0);

  // Random is uniform over the cards and repeats with its seed.
  sb::Random a(3), b(3);
  int counts[4] = {};
  for (int i = 0; i < 4000; ++i) {
    const int x = sim::chooseCard(CardPolicy::Random, {0, 1, 2, 3}, ship, a);
    ASSERT_EQ(x, sim::chooseCard(CardPolicy::Random, {0, 1, 2, 3}, ship, b));
    ++counts[x];
  }
  for (int n : counts) EXPECT_NEAR(n, 1000, 120);
}

TEST(SimBotTest, TheShipLeavesTheLaneOfAThreat) {
  // A shot coming down just above; an aimed shot still far to the side, flying at where the
  // ship is (it is in no lane above the ship until the last moment); an enemy laser lit from far
  // above the look-ahead, its beam reaching past the ship (the carrier itself is out of sight);
  // a wide enemy body falling just beside the ship's column, farther off than a shot's lane but
  // near enough for its circle to touch the ship's.
  enum Kind { Shot, Aimed, Beam, WideBody };
  for (Kind kind : {Shot, Aimed, Beam, WideBody}) {
    SCOPED_TRACE(kind == Shot ? "shot" : kind == Aimed ? "aimed shot" : kind == Beam ? "beam" : "wide body");
    ShippedGame g(5);
    sb::Engine& e = *g.engine;
    Player* ship = g.startLevelOne();
    ASSERT_NE(ship, nullptr);
    const sb::Vec3 start = ship->transform().position();
    sb::GameObject* threat = e.createObject("incoming");
    if (kind == Shot) {
      threat->setTag("buttle");
      threat->transform().setPosition({start.x, start.y + 1.5f, 0});
    } else if (kind == Aimed) {
      // 1.6 to the side and 3.2 above the ship's row, 4 units a second: there in 0.9 s.
      threat->setTag("buttle");
      threat->transform().setPosition({start.x + 1.6f, sim::BattleBot::kHomeY + 3.2f, 0});
      auto* body = threat->addComponent<sb::Rigidbody2D>();
      body->bodyType = "Kinematic";
      body->velocity = sb::Vec2{-1.6f, -3.2f} * (4.0f / std::hypot(1.6f, 3.2f));
    } else if (kind == Beam) {
      threat->addComponent<Laser_buttle>()->player = false;
      threat->addComponent<sb::BoxCollider2D>()->size = {0.14f, 8.0f};
      threat->transform().setPosition({start.x, start.y + 3.6f, 0});  // from 0.4 below the ship to 7.6 above
    }
    // Where the threat crosses the ship's row, and how far from there the ship must be.
    float crossX = start.x, clear = sim::BattleBot::kLaneHalf;
    if (kind == WideBody) {
      // An elite's circle (0.5) falling 0.65 beside the ship: touching distance 0.22 + 0.5.
      crossX = start.x + 0.65f;
      clear = 0.72f;
      threat->setTag("enemy");
      threat->addComponent<sb::CircleCollider2D>()->radius = 0.5f;
      threat->transform().setPosition({crossX, sim::BattleBot::kHomeY + 1.5f, 0});
      auto* body = threat->addComponent<sb::Rigidbody2D>();
      body->bodyType = "Kinematic";
      body->velocity = {0, -1.0f};
    }
    sim::BattleBot bot(CardPolicy::Priority, 1);
    for (int i = 0; i < 30; ++i) {  // 0.5 s: the aimed shot is still outside any lane above the ship
      bot.act(e);
      e.step(1.0f / 60);
    }
    EXPECT_GT(std::fabs(ship->transform().position().x - crossX), clear);
  }
}

TEST(SimBotTest, CloseRangeWeaponsMeetAnEnemyBesideItWhileLifeLasts) {
  // An enemy above the ship (a marker: the bot steers by tags and positions). With the force
  // field or the satellites out and life at least half, the ship flies up beside it, at their
  // reach; with neither, or hurt, it keeps its home row.
  struct Case {
    const char* name;
    int weapon;  // 0: main gun only
    float life;  // share of the maximum
    bool meets;
    float side;
  } cases[] = {
      {"field", 5, 1.0f, true, sim::BattleBot::kFieldSide},
      {"satellites", 2, 1.0f, true, sim::BattleBot::kCloseSide},
      {"main gun only", 0, 1.0f, false, 0},
      {"field, hurt", 5, 0.4f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedGame g(5);
    sb::Engine& e = *g.engine;
    Player* ship = g.startLevelOne();
    ASSERT_NE(ship, nullptr);
    if (c.weapon) ship->ATKLevelUp(c.weapon);
    ship->Playerlife = c.life * ship->playermaxlife;
    const sb::Vec3 enemy{1.0f, -1.0f, 0};
    sb::GameObject* marker = e.createObject("marker");
    marker->setTag("enemy");
    marker->transform().setPosition(enemy);
    sim::BattleBot bot(CardPolicy::Priority, 1);
    for (int i = 0; i < 90; ++i) {
      bot.act(e);
      e.step(1.0f / 60);
    }
    const sb::Vec3 at = ship->transform().position();
    if (c.meets) {
      EXPECT_NEAR(std::fabs(at.x - enemy.x), c.side, 0.11f);
      EXPECT_NEAR(at.y, enemy.y - 0.2f, 0.11f);
    } else {
      EXPECT_NEAR(at.y, sim::BattleBot::kHomeY, 0.11f);
    }
  }
}

TEST(SimBattleTest, SameSeedPlaysTheSameBattle) {
  sim::BattleLimits limits;
  limits.maxSeconds = 60;
  std::string rows[3];
  for (int run = 0; run < 3; ++run) {
    ShippedGame g(run == 2 ? 99 : 11);
    rows[run] = sim::playBattle(*g.engine, 1, run == 2 ? 12 : 11, CardPolicy::Random, limits).json();
  }
  EXPECT_EQ(rows[0], rows[1]);
  EXPECT_NE(rows[0], rows[2]);
  const sb::json row = sb::json::parse(rows[0]);
  EXPECT_EQ(row["level"], 1);
  EXPECT_EQ(row["policy"], "random");
  EXPECT_GT(row["kills"].get<int>(), 0);
  EXPECT_GT(row["damage"].get<double>(), 0);
  EXPECT_FALSE(row["damage_by"].empty());
  EXPECT_EQ(row["cards"].size(), row["choice_times"].size());
}

TEST(SimBattleTest, AFreshPlayerWinsLevelOneWithThePriorityPolicy) {
  ShippedGame g(3);
  const sim::BattleRow row = sim::playBattle(*g.engine, 1, 3, CardPolicy::Priority);
  EXPECT_EQ(row.result, "win") << row.json();
  EXPECT_GT(row.lifeLeft, 0);
  EXPECT_GT(row.gold, 0);
  // The boss fight is timed from the boss's arrival to the end of the battle.
  EXPECT_GT(row.bossAt, 0);
  EXPECT_GT(row.bossTime, 0);
  EXPECT_NEAR(row.bossAt + row.bossTime, row.time, 1e-6);
}

TEST(SimCareerTest, ATwoLevelCareerClearsBothAndKeepsItsBooks) {
  sim::CareerOptions o;
  o.assets = testing_support::shippedAssets();
  o.lastLevel = 2;
  o.seed = 4;
  o.maxBattles = 12;
  std::ostringstream first, second;
  const int battles = sim::runCareer(o, first);
  EXPECT_EQ(sim::runCareer(o, second), battles);
  EXPECT_EQ(first.str(), second.str());  // a career repeats with its seed
  ASSERT_GE(battles, 2);
  ASSERT_LE(battles, 12);

  std::istringstream in(first.str());
  std::string line;
  double lastPlay = 0, lastClock = -1;
  int lastCleared = 0, levelLines = 0, battleLines = 0, equipmentLines = 0;
  while (std::getline(in, line)) {
    const sb::json j = sb::json::parse(line);
    if (j["career"] == "battle") {
      ++battleLines;
      EXPECT_GT(j["play_time"].get<double>(), lastPlay);
      EXPECT_GT(j["clock"].get<double>(), lastClock);  // the modelled wall clock only moves on
      EXPECT_GE(j["cleared"].get<int>(), lastCleared);
      EXPECT_EQ(j["level"].get<int>(), lastCleared + 1);  // always the lowest level not cleared
      lastPlay = j["play_time"];
      lastClock = j["clock"];
      lastCleared = j["cleared"];
    } else if (j["career"] == "level") {
      ++levelLines;
      EXPECT_GE(j["wins"].get<int>(), 1);
    } else {
      ++equipmentLines;
      EXPECT_EQ(j["career"], "equipment");
      EXPECT_EQ(j["ads"], false);
      EXPECT_EQ(j["skip_videos"].get<int>() + j["double_videos"].get<int>(), 0);  // this player watches none
      EXPECT_EQ(j["battles"], battles);
      EXPECT_GE(j["chests"].get<int>(), 1);  // the first visit finds the chest ready
    }
  }
  EXPECT_EQ(battleLines, battles);
  EXPECT_EQ(lastCleared, 2);
  EXPECT_EQ(levelLines, 2);
  EXPECT_EQ(equipmentLines, 1);
}

// The player who watches ads: every hub visit skips the chest's wait and takes it doubled,
// through the ad manager and the desktop host's videos; each video costs its modelled time.
TEST(SimCareerTest, TheAdWatchingPlayerSkipsEveryWaitAndDoublesEveryChest) {
  sim::CareerOptions o;
  o.assets = testing_support::shippedAssets();
  o.lastLevel = 2;
  o.seed = 4;
  o.maxBattles = 12;
  o.watchAds = true;
  o.effectSeeds = 0;
  std::ostringstream first, second;
  const int battles = sim::runCareer(o, first);
  sim::runCareer(o, second);
  EXPECT_EQ(first.str(), second.str());
  ASSERT_GE(battles, 2);

  std::istringstream in(first.str());
  std::string line;
  sb::json equipment;
  int visits = 0, videosSeen = 0;
  while (std::getline(in, line)) {
    const sb::json j = sb::json::parse(line);
    if (j["career"] == "equipment") equipment = j;
    if (j["career"] != "battle" || j["n"] == 1) continue;  // the first battle comes before the hub
    ++visits;
    EXPECT_EQ(j["bought"]["chests"], 1) << line;  // ready or skipped, one chest per visit
    videosSeen += j["bought"]["videos"].get<int>();
  }
  ASSERT_TRUE(equipment.is_object());
  EXPECT_EQ(equipment["ads"], true);
  EXPECT_EQ(equipment["chests"], visits);
  EXPECT_EQ(equipment["double_videos"], visits);
  EXPECT_EQ(equipment["skip_videos"], visits - 1);  // the first visit finds the chest ready
  EXPECT_EQ(equipment["missed_videos"], 0);
  EXPECT_EQ(videosSeen, 2 * visits - 1);
  EXPECT_DOUBLE_EQ(equipment["video_time"].get<double>(), o.adSeconds * videosSeen);
  EXPECT_EQ(equipment["chest_items"].get<int>() % 2, 0);  // a doubled chest gives two of its item
}

// The first template of each slot, 1 to 4.
std::vector<Equip> slotTemplates(const GameManager& gm) {
  std::vector<Equip> t;
  for (int type = 1; type <= 4; ++type)
    for (const Equip& e : gm.equipDatas)
      if (e.Type == type) {
        t.push_back(e);
        break;
      }
  return t;
}

TEST(SimCareerEquipmentTest, MergesOfFourWearTheNewQualityAndMarkTheirMoments) {
  ShippedGame g(1);
  GameManager& gm = *GameManager::Instance;
  const std::vector<Equip> kinds = slotTemplates(gm);
  ASSERT_EQ(kinds.size(), 4u);
  sim::EquipmentProgress progress;
  int merges = 0;
  // Each step adds items of some slots' kinds, then merges and wears as the career's player does.
  struct Step {
    std::vector<int> addPerSlot;  // items added, slot 1 to 4
    int merges;                   // merges the step allows
    std::array<int, 4> worn;      // worn qualities after it
    bool firstMerge, fullSet;     // the moments known after it
  } steps[] = {
      {{1, 0, 0, 0}, 0, {1, 0, 0, 0}, false, false},  // the first-visit item alone does nothing
      {{3, 3, 0, 0}, 1, {2, 1, 0, 0}, true, false},   // four of slot 1; three of slot 2 are not enough
      {{0, 1, 4, 4}, 3, {2, 2, 2, 2}, true, true},
      {{4, 0, 0, 0}, 1, {2, 2, 2, 2}, true, true},    // a second quality 2 of slot 1 waits for three more
  };
  int battle = 0;
  for (const Step& s : steps) {
    ++battle;
    for (size_t slot = 0; slot < 4; ++slot)
      for (int k = 0; k < s.addPerSlot[slot]; ++k) gm.AddEquip(kinds[slot]);
    const int made = sim::mergeWhatCan(gm);
    sim::wearBest(gm);
    merges += made;
    progress.update(gm, merges, {battle, battle * 100.0, battle * 1000, battle});
    EXPECT_EQ(made, s.merges) << "step " << battle;
    EXPECT_EQ(sim::wornQualities(gm), s.worn) << "step " << battle;
    EXPECT_EQ(progress.firstMerge.has_value(), s.firstMerge) << "step " << battle;
    EXPECT_EQ(progress.fullSet2.has_value(), s.fullSet) << "step " << battle;
  }
  EXPECT_EQ(progress.firstMerge->battle, 2);  // moments keep the first time they held
  EXPECT_EQ(progress.firstEffect->battle, 2);
  EXPECT_EQ(progress.fullSet2->battle, 3);
  EXPECT_EQ(progress.fullSet2->clock, 3000);
}

// Gold goes to the cheaper of the next talent step and the cheapest level of a worn item: both
// raise the ship's stats in battle.
TEST(SimCareerEquipmentTest, GoldBuysTheCheaperOfATalentStepAndAWornItemsLevel) {
  ShippedGame g(1);
  GameManager& gm = *GameManager::Instance;
  const std::vector<Equip> kinds = slotTemplates(gm);
  gm.AddEquip(kinds[0]);
  gm.AddEquip(kinds[2]);
  sim::wearBest(gm);
  const int ladder = static_cast<int>(gm.intensifyItemDatas.size());
  const int step0 = gm.intensifyItemDatas[0].price;
  const int level1 = *equip::upgradePrice(gm, 1), level2 = *equip::upgradePrice(gm, 2);
  const int high = equip::levelCap(1) - 1, levelHigh = *equip::upgradePrice(gm, high);
  ASSERT_LT(level1, step0);     // a first level is the cheaper buy
  ASSERT_GT(levelHigh, step0);  // the last level of quality 1 costs more than the first step
  struct Case {
    const char* what;
    int itemLevel, talentLevel, gold;
    int talents, upgrades, goldLeft;
  } cases[] = {
      {"a level, cheaper than the step; the rest too little for either", 1, 0, level1 + level1 - 1, 0, 1, level1 - 1},
      {"the step, cheaper than any level", high, 0, step0, 1, 0, 0},
      {"ladder done: the cheapest levels of the worn items", 1, ladder, 2 * level1 + level2, 0, 3, 0},
      {"ladder done, too little for a level", 1, ladder, level1 - 1, 0, 0, level1 - 1},
  };
  for (const Case& c : cases) {
    for (Equip& e : gm.myEquipDatas) e.Level = c.itemLevel;
    gm.IntensifyLevel = c.talentLevel;
    gm.GoldCount = c.gold;
    sim::HubBooks books;
    sim::spendGold(gm, books);
    EXPECT_EQ(books.talents, c.talents) << c.what;
    EXPECT_EQ(books.upgrades, c.upgrades) << c.what;
    EXPECT_EQ(gm.GoldCount, c.goldLeft) << c.what;
  }
}

// An owned item of quality `quality` with one attribute on its first line.
Equip craftedItem(int id, int type, int quality, int attribute, float value) {
  return testing_support::equipItem({.id = id,
                                     .type = type,
                                     .quality = quality,
                                     .name = "测试",
                                     .attrs = {attribute, 1, 1, 1},
                                     .values = {value, 0, 0, 0}});
}

TEST(SimCareerEquipmentTest, StrengthIsSplitIntoBaseTalentsAndUnlockedEquipmentLines) {
  ShippedGame g(1);
  GameManager& gm = *GameManager::Instance;
  gm.IntensifyLevel = 5;
  gm.myEquipDatas = {craftedItem(9010000, 1, 2, 3, 50),    // attack +50 %, unlocked
                     craftedItem(9030000, 3, 3, 29, 20),   // hit points +20 %, unlocked
                     craftedItem(9040000, 4, 1, 38, 90)};  // defence +90 %, locked at quality 1
  gm.myEquipedList = {9010000, 0, 9030000, 9040000};
  const sim::ShipStrength s = sim::measureStrength(gm);
  const PlayerData& ship = *gm.findPlayerData(1);
  const IntensifyItemData& talents = gm.intensifyItemDatas[4];
  // Every worn item adds its main value at level 1, whatever its quality.
  const int atkMain = gm.equipMainNumDatas[0].MainNum[0], defMain = gm.equipMainNumDatas[1].MainNum[0],
            hpMain = gm.equipMainNumDatas[2].MainNum[0];
  EXPECT_DOUBLE_EQ(s.attack.base, ship.Atk);
  EXPECT_DOUBLE_EQ(s.attack.talents, talents.Attack);
  EXPECT_NEAR(s.attack.equipment, atkMain + 0.5 * (ship.Atk + talents.Attack + atkMain), 1e-3);
  EXPECT_NEAR(s.hp.equipment, hpMain + 0.2 * (ship.HP + talents.Hp + hpMain), 1e-3);
  EXPECT_DOUBLE_EQ(s.def.talents, talents.Def);
  EXPECT_DOUBLE_EQ(s.def.equipment, defMain);  // the armour's main value; the core's defence line is locked
  Player seeded;  // the parts add up to what battle setup seeds
  initMain_level::SeedPlayerStats(seeded);
  EXPECT_NEAR(s.attack.total(), seeded.bulletpower, 1e-3);
  EXPECT_NEAR(s.hp.total(), seeded.playermaxlife, 1e-3);
  EXPECT_NEAR(s.def.total(), seeded.def, 1e-3);
  EXPECT_NEAR(s.attack.json()["equipment_share"].get<double>(), s.attack.equipment / seeded.bulletpower, 1e-3);
  EXPECT_EQ(gm.myEquipedList, (std::vector<int>{9010000, 0, 9030000, 9040000}));  // still worn
}

TEST(SimCareerEquipmentTest, TheEffectPlaysTheSameSeedsWithAndWithoutTheWornItems) {
  ShippedGame g(2);
  GameManager& gm = *GameManager::Instance;
  gm.myEquipDatas = {craftedItem(9010000, 1, 2, 3, 300)};  // attack four times over
  gm.myEquipedList = {9010000, 0, 0, 0};
  sb::Random before = g.engine->random();
  const sim::EquipmentEffect e = sim::measureEffect(*g.engine, 1, 1, 5, CardPolicy::Priority, {});
  EXPECT_EQ(g.engine->random().nextU64(), before.nextU64()) << "a career measured on the way plays on unchanged";
  EXPECT_EQ(e.with.battles, 1);
  EXPECT_EQ(e.without.battles, 1);
  EXPECT_EQ(e.with.wins, 1);
  EXPECT_LT(e.with.time, e.without.time - 5);  // the boss falls much sooner
  EXPECT_EQ(e.with.bossKills, 1);
  EXPECT_LT(e.with.bossTime, e.without.bossTime);
  EXPECT_EQ(gm.myEquipedList, (std::vector<int>{9010000, 0, 0, 0}));  // worn again afterwards
}

TEST(SimCommandTest, BadArgumentsAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--policy", "lucky"}, "unknown policy"},
      {{"--seeds", "0"}, "--seeds"},
      {{"--level", "x"}, "--level"},
      {{"--levels", "5-2"}, "--levels"},
      {{"--state", "/nonexistent/prefs.sqlite3"}, "no state file"},
      {{"--jobs"}, "--jobs"},
      {{"--career", "--ads", "always"}, "--ads"},
      {{"--career", "--extra-battles", "-1"}, "--extra-battles"},
      {{"--frobnicate"}, "unknown option"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"skybreak", "simulate"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    EXPECT_EQ(sim::runSimulate(static_cast<int>(argv.size()), argv.data(), out, err), 2) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
  }
}

namespace {
// Runs `skybreak simulate ARGS...`; returns the exit code, the rows in `out` and messages in `err`.
int simulate(std::vector<std::string> args, std::string& out, std::string& err) {
  args.insert(args.begin(), {"skybreak", "simulate"});
  std::vector<char*> argv;
  for (std::string& w : args) argv.push_back(w.data());
  std::ostringstream o, e;
  const int rc = sim::runSimulate(static_cast<int>(argv.size()), argv.data(), o, e);
  out = o.str();
  err = e.str();
  return rc;
}
}  // namespace

// A career keeps the store of the battle that first cleared each level; battles played from that
// folder start with the state's talents, and a fresh ship does not.
TEST(SimCommandTest, ACareersSavedStatesAreReplayedAtThePlayersProgression) {
  testing_support::TempDir dir;
  const std::string states = (dir.path() / "states").string();
  std::string out, err;
  ASSERT_EQ(simulate({"--career", "--levels", "1-2", "--seed-base", "4", "--max-battles", "12", "--effect-seeds", "0",
                      "--save-states", states},
                     out, err),
            0)
      << err;
  // The talents held at the start of the first won battle of each level.
  std::map<int, int> talentsAtClear;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const sb::json j = sb::json::parse(line);
    if (j["career"] == "battle" && j["result"] == "win" && !talentsAtClear.count(j["level"].get<int>()))
      talentsAtClear[j["level"].get<int>()] = j["talent_level"].get<int>();
  }
  ASSERT_EQ(talentsAtClear.size(), 2u);
  ASSERT_GT(talentsAtClear[2], 0);  // gold from level 1 bought talent steps before level 2 was won
  std::vector<std::string> files;
  for (const auto& f : std::filesystem::directory_iterator(states)) files.push_back(f.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"level-1.sqlite3", "level-2.sqlite3"}));  // nothing half written left
  for (int level : {1, 2}) {
    testing_support::TempDir copy;
    std::filesystem::copy_file(sim::stateFile(states, level), copy.path() / "prefs.sqlite3");
    sb::PrefStore saved = sb::PrefStore::open(copy.path());
    EXPECT_EQ(saved.getInt(GameManager::kIntensifyKey), talentsAtClear[level]) << level;
    EXPECT_EQ(saved.getInt(GameManager::kLevelKey), level - 1) << level;  // the level was not yet cleared
  }

  std::string fresh, saved;
  ASSERT_EQ(simulate({"--levels", "1-2", "--seeds", "1", "--max-seconds", "15", "--state-dir", states}, saved, err), 0)
      << err;
  ASSERT_EQ(simulate({"--levels", "1-2", "--seeds", "1", "--max-seconds", "15"}, fresh, err), 0) << err;
  std::istringstream savedRows(saved), freshRows(fresh);
  for (int level : {1, 2}) {
    std::string a, b;
    ASSERT_TRUE(std::getline(savedRows, a) && std::getline(freshRows, b));
    const sb::json s = sb::json::parse(a), f = sb::json::parse(b);
    EXPECT_EQ(s["level"], level);
    EXPECT_EQ(s["state"], "level-" + std::to_string(level));
    EXPECT_FALSE(f.contains("state"));
    EXPECT_EQ(s["talent_level"], talentsAtClear[level]);
    EXPECT_EQ(f["talent_level"], 0);
    if (level == 2) {
      // Level 1's gold bought talent steps and levels of the worn weapon: attack first.
      EXPECT_GT(s["ship"]["atk"].get<double>(), f["ship"]["atk"].get<double>());
      EXPECT_GE(s["ship"]["hp"].get<double>(), f["ship"]["hp"].get<double>());
      EXPECT_GT(s["ship"]["atk"].get<double>() + s["ship"]["def"].get<double>() + s["ship"]["hp"].get<double>(),
                f["ship"]["atk"].get<double>() + f["ship"]["def"].get<double>() + f["ship"]["hp"].get<double>());
    } else {
      EXPECT_EQ(s["ship"], f["ship"]);  // level 1 is played by a fresh player
    }
  }
}

// Every state is checked before a battle starts, and a bad one is named with the reason.
TEST(SimCommandTest, BadStatesAreRefusedBeforeAnyBattle) {
  testing_support::TempDir dir;
  const std::string junk = dir.write("junk/prefs.sqlite3", "not a database, only text\n").string();
  {
    sb::PrefStore good = sb::PrefStore::inMemory();
    good.setInt(GameManager::kIntensifyKey, 3);
    std::filesystem::create_directories(dir.path() / "good");
    std::filesystem::create_directories(dir.path() / "partial");
    good.writeCopy(dir.path() / "good" / "level-1.sqlite3");
    good.writeCopy(dir.path() / "partial" / "level-1.sqlite3");  // level 2 has none
  }
  dir.write("bad/level-1.sqlite3", "garbage");
  const std::string folder = dir.path().string();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--state", junk}, "is not a saved game"},
      {{"--levels", "1-2", "--state-dir", folder + "/partial"}, "no state for level 2"},
      {{"--level", "1", "--state-dir", folder + "/bad"}, "is not a saved game"},
      {{"--level", "1", "--state-dir", folder + "/missing"}, "no state for level 1"},
      {{"--state", junk, "--state-dir", folder + "/good"}, "exclude each other"},
      {{"--career", "--state-dir", folder + "/good"}, "--state-dir is for battles"},
      {{"--level", "1", "--save-states", folder + "/out"}, "--save-states goes with --career"},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(simulate(c.args, out, err), 2) << c.says;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << c.says;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
}

TEST(SimCommandTest, RowsComeInTheSameOrderWhateverTheWorkerCount) {
  auto run = [](const char* jobs) {
    std::vector<std::string> words{"skybreak", "simulate", "--level", "1", "--seeds", "3", "--policy", "all",
                                   "--max-seconds", "20", "--jobs", jobs};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    EXPECT_EQ(sim::runSimulate(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    return out.str();
  };
  const std::string one = run("1");
  EXPECT_EQ(one, run("4"));
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 9);
}

// --trace: each battle's state at every battle second, then its row; several lines a battle stay
// together and in order through the worker processes.
TEST(SimCommandTest, TracesGiveEveryBattleSecondBeforeTheRowWhateverTheWorkerCount) {
  std::string one, four, plain, err;
  const std::vector<std::string> args{"--level", "1", "--seeds", "3", "--max-seconds", "12", "--trace"};
  auto with = [&](const char* jobs) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--jobs", jobs});
    return a;
  };
  ASSERT_EQ(simulate(with("1"), one, err), 0) << err;
  ASSERT_EQ(simulate(with("4"), four, err), 0) << err;
  EXPECT_EQ(one, four);
  ASSERT_EQ(simulate({"--level", "1", "--seeds", "3", "--max-seconds", "12", "--jobs", "1"}, plain, err), 0) << err;

  std::istringstream lines(one);
  std::string rows;
  int battle = 0, second = 0;
  std::set<std::string> hashes;
  for (std::string line; std::getline(lines, line);) {
    const sb::json j = sb::json::parse(line);
    if (j.contains("t")) {
      EXPECT_EQ(j["t"], ++second) << line;
      for (const char* key : {"life", "exp", "level", "x", "y", "turn", "gold", "kills", "damage", "enemies", "shots"})
        EXPECT_TRUE(j.contains(key)) << key << " in " << line;
      hashes.insert(j["hash"].get<std::string>());
      continue;
    }
    EXPECT_EQ(j["seed"], ++battle);
    EXPECT_EQ(second, 12) << "battle " << battle;  // a timeout after 12 s: a line each second
    second = 0;
    rows += line + "\n";
  }
  EXPECT_EQ(battle, 3);
  EXPECT_EQ(rows, plain);        // the rows are those of a run without the trace
  EXPECT_GE(hashes.size(), 8u);  // the hash follows the enemies and shots as they move
}

}  // namespace
