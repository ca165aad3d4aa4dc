#pragma once
// What the three bosses share: the elite wander, two pattern timers, a minion every 2 s with the
// stats of the second-to-last wave's first group, and a death that wins the battle.
#include "battle/enemies/elite_enemy.h"

class BossLifeBar;

class Boss : public EliteEnemy {
  SB_COMPONENT(Boss, EliteEnemy)
 public:
  float skill1Time = 0;
  float skill2Time = 0;
  bool isSkill1Shoot = false;
  bool isSkill2Shoot = false;
  int32_t count = 0;        // minions and drones created so far
  sb::Prefab monster;       // the minion template
  float monsterBornTime = 0;

  static constexpr float kMinionEvery = 2;

  // First frame: the wander, the boss bar and the arrival warning.
  void Start() override;
  // The boss's death: experience, gold, a large explosion and the win; no heal pickup and no
  // kill report.
  void EnemyDestory() override;

  // The minion's stats row: the first group of the second-to-last wave of the level being
  // played; nullptr when the level has no such group.
  static const struct EnemyPlaneData* minionStats();
  // Base of the minions' ObjIDs (30010000 for 3001, ...).
  int64_t minionBase() const { return static_cast<int64_t>(ID > 3000 ? ID : 3000) * 10000; }

  template <class T>
  static void reflect(T& t) {
    t.field("skill1Time", &Boss::skill1Time)
        .field("skill2Time", &Boss::skill2Time)
        .field("isSkill1Shoot", &Boss::isSkill1Shoot)
        .field("isSkill2Shoot", &Boss::isSkill2Shoot)
        .field("count", &Boss::count)
        .field("monster", &Boss::monster)
        .field("monsterBornTime", &Boss::monsterBornTime);
  }

 protected:
  // The minion call of this frame; `diver` places the minion like a 1002 at a top corner.
  void minionCall(bool diver);
  // Gives a minion its identity and the stats row.
  void setupMinion(Enemy& m);
};
