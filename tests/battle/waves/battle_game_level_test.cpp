// The wave controller: spawns per turn, kill counting, turn changes, identities and positions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/ui/graphic.h"
#include "support/enemy_fixture.h"

using enemy_testing::BattleWorld;

namespace {

// Builds small levels in memory, lets a GameLevel run them and checks its counters, its turn
// number and the enemies it creates. A level is a list of turns, and a turn is a list of groups
// given as stats row, model and number. play installs the level and runs one frame, which starts
// turn 0; after that most tests call Generate and Kill themselves instead of waiting for the spawn
// timer. Two counts run side by side: enemies still to spawn for each model, and enemies still to
// be killed in the turn. Both must run out before the next turn begins.
TurnData turn(std::vector<EnemyData> groups) {
  TurnData t;
  t.PlaneDatalist = std::move(groups);
  return t;
}

class GameLevelTest : public ::testing::Test {
 protected:
  BattleWorld w;
  // Null until play or the test itself adds the controller, so it must not be used before that.
  GameLevel* level = nullptr;

  // Plays a level made of these turns; runs the first frame, which starts turn 0.
  void play(std::vector<TurnData> turns) {
    LevelData l;
    l.Turnlist = std::move(turns);
    // The level table and the selection are in place before the controller is added and its first
    // frame runs. Selection counts from 1, so 1 picks the single level in the list.
    w.gm->levelDatas = {l};
    w.gm->selectLevel = 1;
    level = w.addLevel();
    w.engine().runFrames(1);
  }
  std::vector<Enemy*> enemies() {
    // Collected anew on each call, so enemies destroyed in earlier frames do not linger in the
    // list.
    std::vector<Enemy*> out;
    w.engine().findObjectsOfType<Enemy>(out);
    return out;
  }
  void kill(int n) {
    // Reports model 1001 whatever was spawned. The tests still see mixed turns end, so the kill
    // count is a total and not kept for each model.
    for (int i = 0; i < n; ++i) level->Kill(1001);
  }
};

TEST_F(GameLevelTest, FirstFrameStartsTurnZeroWithTheTurnsGroups) {
  play({turn({{101, 1001, 3}, {102, 1003, 2}}), turn({{101, 1001, 1}})});
  EXPECT_EQ(level->levelNum, 1);
  EXPECT_EQ(level->turnNum, 0);
  EXPECT_TRUE(level->isCanGenerate);
  // The total over both groups, 3 + 2. The two dictionaries below keep the number left and the
  // stats row under the model's id.
  EXPECT_EQ(level->enemyCount, 5);
  EXPECT_EQ(level->enemyDestoryNumDic, (GameLevel::ModelDic{{1001, 3}, {1003, 2}}));
  EXPECT_EQ(level->enemyGenerateNumDic, (GameLevel::ModelDic{{1001, 101}, {1003, 102}}));
  EXPECT_FLOAT_EQ(level->GenerateCD, w.gm->findConstantData(100001)->Value[0]);
}

TEST_F(GameLevelTest, ATurnSpawnsExactlyItsEnemiesThenNothing) {
  play({turn({{101, 1001, 3}, {102, 1003, 2}}), turn({{101, 1001, 1}})});
  // One attempt more than there are enemies, to show that an empty turn neither spawns nor counts
  // anything.
  for (int i = 0; i < 6; ++i) level->Generate();
  std::map<int, int> byModel;
  for (Enemy* e : enemies()) ++byModel[e->ID];
  EXPECT_EQ(byModel, (std::map<int, int>{{1001, 3}, {1003, 2}}));
  EXPECT_EQ(level->count, 5) << "the sixth attempt finds nothing left to spawn";
  EXPECT_TRUE(level->enemyDestoryNumDic.empty());
}

TEST_F(GameLevelTest, TurnAdvancesOnlyWhenAllWereSpawnedAndKilled) {
  play({turn({{101, 1001, 3}, {102, 1003, 2}}), turn({{101, 1001, 1}}), turn({{104, 3001, 1}})});
  for (int i = 0; i < 5; ++i) level->Generate();
  // Everything has been spawned by now and one enemy is left, so the turn is held back by the kill
  // count alone.
  kill(4);
  EXPECT_EQ(level->turnNum, 0);
  EXPECT_EQ(level->enemyCount, 1);
  kill(1);
  EXPECT_EQ(level->turnNum, 1);
  EXPECT_EQ(level->enemyCount, 1);
  EXPECT_EQ(level->enemyDestoryNumDic, (GameLevel::ModelDic{{1001, 1}}));
}

TEST_F(GameLevelTest, KillsBeforeTheLastSpawnDoNotAdvance) {
  play({turn({{101, 1001, 2}}), turn({{101, 1001, 1}})});
  level->Generate();
  // Here the spawn side is what holds the turn back: 2 - 2 = 0 enemies are left to kill, but one
  // of model 1001 is still waiting in the dictionary.
  kill(2);  // the count reaches zero while one enemy is still to come
  EXPECT_EQ(level->turnNum, 0);
  EXPECT_FALSE(level->enemyDestoryNumDic.empty());
}

TEST_F(GameLevelTest, KillsInTheLastTurnChangeNothing) {
  play({turn({{101, 1001, 1}}), turn({{104, 3001, 2}})});
  level->Generate();
  kill(1);
  ASSERT_EQ(level->turnNum, 1);
  level->Generate();
  level->Generate();
  // Five kills are reported against two enemies. The count stays at 2, so in the last turn kills
  // are not subtracted and it cannot fall below zero.
  kill(5);
  EXPECT_EQ(level->turnNum, 1);
  EXPECT_EQ(level->enemyCount, 2);
}

TEST_F(GameLevelTest, TheLastTurnEndsSpawningOnceItsEnemiesAreOut) {
  play({turn({{104, 3001, 1}})});
  level->Generate();
  level->NextTurn();  // nothing follows: spawning stays off
  EXPECT_EQ(level->turnNum, 0);
  EXPECT_FALSE(level->isCanGenerate);
}

TEST_F(GameLevelTest, ObjIDIsSpawnCountPlusModelTimesTenThousand) {
  // Two models share the turn, and either may come first. The running number must go on across
  // both instead of starting again for each.
  play({turn({{101, 1001, 2}, {201, 2001, 2}})});
  std::set<int64_t> seen;
  for (int i = 0; i < 4; ++i) {
    level->Generate();
    // Finds the one enemy whose ObjID has not been met before. If two spawns shared an ObjID,
    // nothing new would turn up and the assertion after the loop would fail.
    int64_t fresh = -1;
    for (Enemy* e : enemies())
      if (!seen.count(e->ObjID)) fresh = e->ObjID;
    ASSERT_NE(fresh, -1);
    seen.insert(fresh);
    // The number part counts the spawns before this one, whatever their model.
    EXPECT_EQ(fresh % 10000, i);
    EXPECT_TRUE(fresh / 10000 == 1001 || fresh / 10000 == 2001) << fresh;
  }
}

TEST_F(GameLevelTest, FirstEnemyOfTheBattleHasObjIDOfItsModel) {
  play({turn({{101, 1001, 1}})});
  level->Generate();
  ASSERT_EQ(enemies().size(), 1u);
  // No enemy came before it, so the running number is 0 and the ObjID is 10010000.
  EXPECT_EQ(enemies()[0]->ObjID, 1001 * 10000);
}

TEST_F(GameLevelTest, SpawnHeightsAndSides) {
  // Regular models enter at 4.5, elites and bosses (above 2000) at 2.5.
  struct Case {
    int model;
    float y;
  };
  play({turn({{101, 1001, 1}})});
  for (Case c : {Case{1001, 4.5f}, Case{1003, 4.5f}, Case{2001, 2.5f}, Case{2999, 2.5f}, Case{3001, 2.5f}}) {
    for (int i = 0; i < 10; ++i) {
      // Called directly, so models can be tried that are not part of the turn. Ten of each give
      // the sideways position several chances to leave its range.
      level->GenerateEnemy(c.model);
    }
  }
  ASSERT_EQ(enemies().size(), 50u);
  for (Enemy* e : enemies()) {
    const sb::Vec3 p = e->transform().position();
    float y = 0;
    for (Case c : {Case{1001, 4.5f}, Case{1003, 4.5f}, Case{2001, 2.5f}, Case{2999, 2.5f}, Case{3001, 2.5f}})
      if (c.model == e->ID) y = c.y;
    EXPECT_FLOAT_EQ(p.y, y) << e->ID;
    EXPECT_GE(p.x, -1.9f);
    EXPECT_LE(p.x, 1.9f);
  }
}

TEST_F(GameLevelTest, Model1002EntersAtATopCornerFacingTheCentre) {
  play({turn({{101, 1002, 20}})});
  // The side varies from spawn to spawn. If both are equally likely, twenty spawns all on one side
  // happen about twice in a million runs, so the checks for left and right are dependable.
  for (int i = 0; i < 20; ++i) level->Generate();
  int left = 0, right = 0;
  for (Enemy* e : enemies()) {
    const sb::Vec3 p = e->transform().position();
    EXPECT_FLOAT_EQ(p.y, 4.5f);
    // An exact comparison works because the position is one of two fixed values, not a number
    // calculated from a range.
    ASSERT_TRUE(p.x == 1.9f || p.x == -1.9f) << p.x;
    const float icon = e->gameObject().findChild("icon")->transform().localRotation;
    EXPECT_FLOAT_EQ(icon, p.x > 0 ? -45.0f : 45.0f);
    (p.x > 0 ? right : left)++;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

TEST_F(GameLevelTest, SpawnedEnemiesCarryTheirGroupsStats) {
  ASSERT_FALSE(w.gm->enemyPlaneDatas.empty());
  // Takes the last row of the loaded table and copies it, so the test does not depend on
  // particular stats.
  const EnemyPlaneData r = w.gm->enemyPlaneDatas.rbegin()->second;
  play({turn({{r.id, 1001, 1}})});
  level->Generate();
  Enemy* e = enemies().at(0);
  EXPECT_EQ(e->ID, 1001);
  EXPECT_EQ(e->exp, r.exp);
  EXPECT_FLOAT_EQ(e->goldOdds, r.goldOdds);
  EXPECT_EQ(e->gold, r.gold);
  EXPECT_FLOAT_EQ(e->bloodOdds, r.bloodOdds);
  EXPECT_FLOAT_EQ(e->blood, r.blood);
  EXPECT_FLOAT_EQ(e->atk, static_cast<float>(r.atk));
  EXPECT_FLOAT_EQ(e->def, static_cast<float>(r.def));
  EXPECT_FLOAT_EQ(e->hp, static_cast<float>(r.hp));
}

TEST_F(GameLevelTest, SpawnTimingFollowsScaledTime) {
  play({turn({{101, 1001, 5}})});
  level->GenerateCD = 0.5f;
  // play has already run one frame, so 1 + 28 = 29 frames make about 0.483 s. Two more make about
  // 0.517 s, past the interval of 0.5 s.
  w.engine().runFrames(28, 1.0f / 60);  // 29 frames since the turn began: just under 0.5 s
  EXPECT_EQ(level->count, 0);
  w.engine().runFrames(2, 1.0f / 60);
  EXPECT_EQ(level->count, 1);
  // With a scale of 0 the frames go on but the timer gets no time. Two seconds would otherwise be
  // enough for several more spawns.
  w.engine().time().timeScale = 0;  // paused (level-up panel, pause menu)
  w.engine().runFrames(120, 1.0f / 60);
  EXPECT_EQ(level->count, 1);
  w.engine().time().timeScale = 1;
  // Time runs again here, so this flag alone is what stops the spawning.
  level->isCanGenerate = false;  // the level-up panel is open, or the battle ended
  w.engine().runFrames(120, 1.0f / 60);
  EXPECT_EQ(level->count, 1);
}

TEST_F(GameLevelTest, KilledEnemiesDriveTheLevelThroughItsTurns) {
  // The enemies' own deaths report the kills: three turns of one enemy each.
  w.addPlayer();
  play({turn({{101, 1001, 1}}), turn({{101, 1003, 1}}), turn({{104, 3001, 1}})});
  // Two rounds for three turns, since the last turn has no successor to advance to.
  for (int t = 0; t < 2; ++t) {
    level->Generate();
    Enemy* e = enemies().at(0);
    // Far more damage than the enemy can take. The test does not call Kill itself, so the turn can
    // advance only if the death reports it.
    e->Enemydamage(e->transform().position(), 1e6f);
    w.engine().runFrames(1);
    EXPECT_EQ(level->turnNum, t + 1);
  }
}

TEST_F(GameLevelTest, BrokenGroupsAreSkippedInsteadOfSpawningForever) {
  // A second group of the same model, or a group of no enemies, would never count down to an
  // empty turn.
  play({turn({{101, 1001, 2}, {102, 1001, 3}, {101, 1003, 0}})});
  // The first group of a model wins: 1001 keeps its 2, the later 3 are dropped, and 1003 with none
  // gets no entry. The total must match what can really spawn, or the kill count could not reach
  // zero.
  EXPECT_EQ(level->enemyDestoryNumDic, (GameLevel::ModelDic{{1001, 2}}));
  EXPECT_EQ(level->enemyCount, 2);
}

TEST_F(GameLevelTest, ALevelOutsideTheTableStartsNothing) {
  w.gm->selectLevel = 99;
  level = w.addLevel();
  w.engine().runFrames(3);
  // The turn number keeps its value from before the first turn, and spawning stays off although
  // several frames have run.
  EXPECT_EQ(level->turnNum, -1);
  EXPECT_FALSE(level->isCanGenerate);
}

}  // namespace

namespace {

TEST_F(GameLevelTest, TurnLabelShowsTheTurnOfTheLevel) {
  UI_plane* hud = w.addHud();
  sb::GameObject* label = w.engine().createObject("turn", &hud->gameObject());
  // The label is attached before play, because the first frame starts turn 0 and already writes
  // the text.
  hud->turn = label->addComponent<sb::Text>();
  // Five equal turns give the second number. The first is the turn number plus 1, so turn 0 is
  // shown as 1.
  std::vector<TurnData> turns(5, turn({{101, 1001, 1}}));
  play(turns);
  EXPECT_EQ(hud->turn->text, "波数：1/5");
  level->Generate();
  kill(1);
  EXPECT_EQ(hud->turn->text, "波数：2/5");
}

}  // namespace
