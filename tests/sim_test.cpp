// The balance simulator: card policies, the bot's steering, determinism of a whole battle, the
// command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "player/player.h"
#include "sim/battle_bot.h"
#include "sim/battle_sim.h"
#include "sim/career.h"
#include "sim/card_policy.h"
#include "sim/simulate.h"
#include "projectiles/laser_buttle.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

using sim::CardPolicy;

// Plays battles in-process and judges them by what they leave behind: chosen cards, JSON rows,
// exit codes and output text. ShippedGame boots an engine on the shipped assets with preferences
// held in memory, so nothing saved by one game reaches the next. The battle tests hand its engine
// to the bot or to playBattle, while the career and command tests pass options or words and read
// the output streams. Repeatability is checked by running the same seeds again and comparing the
// text.
struct ShippedGame {
  // Declared before engine because the engine gets its address: members are destroyed in reverse
  // order, so the store outlives the engine.
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  explicit ShippedGame(uint64_t seed) {
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(testing_support::shippedAssets()), &prefs, seed);
    sb::Physics2D::install(*engine);
    bootGame(*engine);
  }
};

TEST(SimCardPolicyTest, PoliciesPickAsTheyPromise) {
  Player ship;
  // Skill n is stored at index n - 1: the 4 at index 1 is what skillLevel(ship, 2) returns, and
  // skill 3 reads the 0 at index 2.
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
    // a and b must be drawn equally often; one extra draw from either would shift its sequence and
    // end the match.
    ASSERT_EQ(x, sim::chooseCard(CardPolicy::Random, {0, 1, 2, 3}, ship, b));
    ++counts[x];
  }
  // 4000 draws over 4 cards give 1000 expected; the standard deviation is about 27, so 120 leaves
  // more than four deviations of room.
  for (int n : counts) EXPECT_NEAR(n, 1000, 120);
}

TEST(SimBotTest, TheShipLeavesTheLaneOfAThreat) {
  // A shot coming down just above; an enemy laser lit from far above the look-ahead, its beam
  // reaching past the ship (the carrier itself is out of sight of the lane check).
  enum Kind { Shot, Beam };
  for (Kind kind : {Shot, Beam}) {
    SCOPED_TRACE(kind == Shot ? "shot" : "beam");
    ShippedGame g(5);
    sb::Engine& e = *g.engine;
    GameManager::Instance->selectLevel = 1;
    e.loadScene("1");
    // Three frames run before the ship is looked up, and start is read after them, so movement in
    // those frames does not count as dodging.
    for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
    Player* ship = e.findObjectOfType<Player>();
    ASSERT_NE(ship, nullptr);
    const sb::Vec3 start = ship->transform().position();
    sb::GameObject* threat = e.createObject("incoming");
    if (kind == Shot) {
      threat->setTag("buttle");
      threat->transform().setPosition({start.x, start.y + 1.5f, 0});
    } else {
      threat->addComponent<Laser_buttle>()->player = false;
      threat->addComponent<sb::BoxCollider2D>()->size = {0.14f, 8.0f};
      threat->transform().setPosition({start.x, start.y + 3.6f, 0});  // from 0.4 below the ship to 7.6 above
    }
    sim::BattleBot bot(CardPolicy::Priority, 1);
    // The bot acts before each step, so its steering is in place when the frame is simulated; 20
    // steps give it a third of a second to get clear.
    for (int i = 0; i < 20; ++i) {
      bot.act(e);
      e.step(1.0f / 60);
    }
    EXPECT_GT(std::fabs(ship->transform().position().x - start.x), sim::BattleBot::kLaneHalf);
  }
}

TEST(SimBattleTest, SameSeedPlaysTheSameBattle) {
  sim::BattleLimits limits;
  limits.maxSeconds = 60;
  std::string rows[3];
  for (int run = 0; run < 3; ++run) {
    // Runs 0 and 1 share engine seed 11 and battle seed 11; run 2 changes both, to 99 and 12. A
    // new game per run keeps preferences from carrying over into the comparison.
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
  // Two levels need two wins, hence at least 2 battles; maxBattles caps the count at 12.
  ASSERT_GE(battles, 2);
  ASSERT_LE(battles, 12);

  std::istringstream in(first.str());
  std::string line;
  // -1 lets the first battle report a clock of 0, while its play_time must already be above 0.
  double lastPlay = 0, lastClock = -1;
  int lastCleared = 0, levelLines = 0, battleLines = 0;
  while (std::getline(in, line)) {
    const sb::json j = sb::json::parse(line);
    if (j["career"] == "battle") {
      ++battleLines;
      EXPECT_GT(j["play_time"].get<double>(), lastPlay);
      EXPECT_GT(j["clock"].get<double>(), lastClock);  // the modelled wall clock only moves on
      EXPECT_GE(j["cleared"].get<int>(), lastCleared);
      // lastCleared still holds the previous battle's value, so this check must come before the
      // update below. After a loss on level 1 cleared stays 0 and the next battle is on level 1
      // again; after a win it is 1 and the next is on level 2.
      EXPECT_EQ(j["level"].get<int>(), lastCleared + 1);  // always the lowest level not cleared
      lastPlay = j["play_time"];
      lastClock = j["clock"];
      lastCleared = j["cleared"];
    } else {
      ++levelLines;
      EXPECT_EQ(j["career"], "level");
      EXPECT_GE(j["wins"].get<int>(), 1);
    }
  }
  EXPECT_EQ(battleLines, battles);
  EXPECT_EQ(lastCleared, 2);
  EXPECT_EQ(levelLines, 2);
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
      {{"--frobnicate"}, "unknown option"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"skybreak", "simulate"};
    // All words must be in place before argv is filled: a later insert could move the strings and
    // leave the char pointers dangling.
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    // Refused arguments give exit code 2, with the reason on err and nothing on out, so the
    // message cannot be mistaken for a result row.
    EXPECT_EQ(sim::runSimulate(static_cast<int>(argv.size()), argv.data(), out, err), 2) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
  }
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
  // 1 level x 3 seeds x 3 policies gives 9 rows, one line each.
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 9);
}

}  // namespace
