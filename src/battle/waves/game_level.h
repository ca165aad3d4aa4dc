#pragma once
// GameLevel: the wave controller of a battle. Turn after turn it spawns one enemy of a random
// remaining model every GenerateCD seconds at the top of the screen, gives it its stats from the
// enemy table, and starts the next turn once every enemy of the turn was spawned and killed.
// Kills in the last turn (the boss turn) are not counted: the battle ends through the HUD.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "state/records.h"

class Enemy;

class GameLevel : public sb::Component {
  SB_COMPONENT(GameLevel, sb::Component)
 public:
  // Model -> count, in the order the models were added (a model leaves when its count is 0).
  using ModelDic = std::vector<std::pair<int, int>>;

  int levelNum = 0;
  int turnNum = -1;
  LevelData levelData;
  float GenerateCD = 0;
  float time = 0;
  float generateTime = 0;
  bool isCanGenerate = false;
  ModelDic enemyDestoryNumDic;   // model -> enemies still to spawn this turn
  ModelDic enemyGenerateNumDic;  // model -> EnemyPlaneData id of its stats
  int count = 0;                 // enemies spawned in this battle
  int enemyCount = 0;            // enemies of this turn not yet killed

  void NextTurn();
  void Generate();
  void GenerateEnemy(int modelID);
  void GenerateEnemy1002(int modelID);
  void Kill(int id);

  bool isLastTurn() const { return turnNum + 1 >= static_cast<int>(levelData.Turnlist.size()); }

  void Start() override;
  void Update() override;

  template <class T>
  static void reflect(T& t) {
    t.field("levelNum", &GameLevel::levelNum)
        .field("turnNum", &GameLevel::turnNum)
        .field("levelData", &GameLevel::levelData)
        .field("GenerateCD", &GameLevel::GenerateCD)
        .field("time", &GameLevel::time)
        .field("generateTime", &GameLevel::generateTime)
        .field("isCanGenerate", &GameLevel::isCanGenerate)
        .field("enemyDestoryNumDic", &GameLevel::enemyDestoryNumDic)
        .field("enemyGenerateNumDic", &GameLevel::enemyGenerateNumDic)
        .field("count", &GameLevel::count)
        .field("enemyCount", &GameLevel::enemyCount)
        .op("NextTurn", &GameLevel::NextTurn)
        .op("Generate", &GameLevel::Generate)
        .op("GenerateEnemy", &GameLevel::GenerateEnemy)
        .op("GenerateEnemy1002", &GameLevel::GenerateEnemy1002)
        .op("Kill", &GameLevel::Kill);
  }

 private:
  // Places a new enemy of the model and gives it its identity and stats.
  void setupEnemy(Enemy& e, int modelID);
  static int* findCount(ModelDic& dic, int model);
  void countDown(int modelID);
  std::vector<int> models_;  // scratch list for Generate, kept to avoid per-spawn allocation
};
