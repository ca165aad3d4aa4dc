#pragma once
// Enmeyfactory: a spawner placed in a battle scene that runs on its own, beside (or instead of) the
// wave controller. Its state, set on the scene object, picks what it does:
//   enemy     only the one enemy of its first frame;
//   GZenemy   a random element of `enemytype` every `enemytime` seconds, at the template's pose;
//   ATenemy   the turret cycle: batches of `ATmount` turrets (one every 4 s); after each batch it
//             waits in Nothing until every turret is gone, after the last batch it waits in
//             Bossenemy, plays the boss voice and sends the turret boss; with several bosses the
//             boss's death (AT_enemy) restarts the cycle through newbosslaile().
// The turrets and the spawners share the counters of Plane_Gameclass.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/resources_types.h"

class UI_plane;

class Enmeyfactory : public sb::Component {
  SB_COMPONENT(Enmeyfactory, sb::Component)
 public:
  enum enemyType { enemy = 0, GZenemy = 1, ATenemy = 2, Bossenemy = 3, Nothing = 4 };

  sb::ClipRef bossvioce;                  // played when the boss comes
  enemyType statetype = enemy;
  float time = 0;                         // the current state's timer
  bool factoryOK = false;                 // a spawn is due
  int jiaodu = 90;                        // not used
  std::vector<sb::Prefab> enemytype;      // regular enemies; [0] also comes on the first frame
  float enemytime = 5;                    // spawn interval of GZenemy
  int GZmount = 5;                        // not used
  int enemy_ = 0;                         // not used (data name "enemy")
  std::vector<sb::Prefab> ATenemytype;    // turrets
  int ATmount = 3;                        // turrets per batch
  int ATlevelmount = 3;                   // batches left before the boss (the cycle runs this + 1)
  int mounthave = 0;                      // turrets sent in the current batch
  int jiluATmount = 0, jiluATlevelmount = 0, jilumounthave = 0;  // starting values, for the next cycle
  std::vector<sb::Prefab> Bossenemytype;  // bosses: element ATenemyboss - 1 comes
  int bossmount = 1;                      // bosses to beat in this battle

  // The fixed identity of the first-frame enemy.
  static constexpr int64_t kFirstEnemyObjID = 30030001;
  // Seconds between two turrets, and the boss state's timer.
  static constexpr float kTurretInterval = 4;

  void Start() override;
  void Update() override;

  // "Enemy/{id}" at a random x in [-1.9, 1.9], y 4.5.
  void GenerateEnemy(int id);
  // enemytype[0] at a top corner, drifting towards the centre (as the wave controller's 1002).
  void GenerateEnemy1002();
  // A turret boss died and another is to come: the counters start a new cycle.
  void newbosslaile();
  // The current boss, at (0, 4.5).
  void chuxianboss();

  template <class T>
  static void reflect(T& t) {
    t.field("bossvioce", &Enmeyfactory::bossvioce)
        .field("statetype", &Enmeyfactory::statetype)
        .field("time", &Enmeyfactory::time)
        .field("factoryOK", &Enmeyfactory::factoryOK)
        .field("jiaodu", &Enmeyfactory::jiaodu)
        .field("enemytype", &Enmeyfactory::enemytype)
        .field("enemytime", &Enmeyfactory::enemytime)
        .field("GZmount", &Enmeyfactory::GZmount)
        .field("enemy", &Enmeyfactory::enemy_)
        .field("ATenemytype", &Enmeyfactory::ATenemytype)
        .field("ATmount", &Enmeyfactory::ATmount)
        .field("ATlevelmount", &Enmeyfactory::ATlevelmount)
        .field("mounthave", &Enmeyfactory::mounthave)
        .field("jiluATmount", &Enmeyfactory::jiluATmount)
        .field("jiluATlevelmount", &Enmeyfactory::jiluATlevelmount)
        .field("jilumounthave", &Enmeyfactory::jilumounthave)
        .field("Bossenemytype", &Enmeyfactory::Bossenemytype)
        .field("bossmount", &Enmeyfactory::bossmount)
        .op("GenerateEnemy", &Enmeyfactory::GenerateEnemy)
        .op("GenerateEnemy1002", &Enmeyfactory::GenerateEnemy1002)
        .op("newbosslaile", &Enmeyfactory::newbosslaile)
        .op("chuxianboss", &Enmeyfactory::chuxianboss);
  }

 private:
  // True while the battle runs (no result panel yet); a finished battle spawns nothing more.
  bool battleRunning();
  sb::GameObject* spawn(const sb::Prefab& prefab, sb::Vec3 at);
  void runTimedSpawn();
  void runTurretBatch();
  void runBossWait();
  void runBetweenBatches();
  void playBossVoice();
  sb::Ref<UI_plane> hud_;  // the battle's HUD, looked up on the first frame
};
