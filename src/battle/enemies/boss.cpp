/*
 * Covers a boss's arrival, its summoned minions and its death. Start begins the wander and hands
 * the boss to the life bar. minionCall advances its own timer, so it has to run once per frame; it
 * creates a minion and passes it to setupMinion, which copies in the row found by minionStats.
 */
#include "battle/enemies/boss.h"

#include "battle/core/port.h"
#include "battle/enemies/boss_life_bar.h"
#include "battle/enemies/enemy1002.h"
#include "battle/ship/player.h"
#include "platform/engine.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(Boss)

void Boss::Start() {
  startWander();
  if (BossLifeBar* bar = engine().firstOfType<BossLifeBar>(true)) bar->Show(this);
}

const EnemyPlaneData* Boss::minionStats() {
  const GameManager* gm = GameManager::Instance;
  if (!gm) return nullptr;
  const int level = gm->selectLevel;
  if (level < 1 || level > static_cast<int>(gm->levelDatas.size())) return nullptr;
  const auto& turns = gm->levelDatas[static_cast<size_t>(level - 1)].Turnlist;
  if (turns.size() < 2) return nullptr;
  // With five waves this is index 3, the fourth wave; the size check above keeps the unsigned
  // subtraction from wrapping.
  const auto& groups = turns[turns.size() - 2].PlaneDatalist;
  if (groups.empty()) return nullptr;
  return gm->findEnemyPlaneData(groups.front().id);
}

void Boss::setupMinion(Enemy& m) {
  // For ID 3001 and count 2 this gives 30010002; minionCall raises count afterwards, so the next
  // minion gets another number.
  m.ObjID = minionBase() + count;
  if (const EnemyPlaneData* r = minionStats()) {
    m.atk = static_cast<float>(r->atk);
    m.def = static_cast<float>(r->def);
    m.hp = static_cast<float>(r->hp);
    m.exp = r->exp;
    m.goldOdds = r->goldOdds;
    m.gold = r->gold;
    m.bloodOdds = r->bloodOdds;
    m.blood = r->blood;
  }
}

void Boss::minionCall(bool diver) {
  monsterBornTime += engine().time().deltaTime;
  if (!(monsterBornTime > kMinionEvery)) return;
  // Time beyond the limit is dropped, so a long frame brings one minion at most.
  monsterBornTime = 0;
  if (!monster.empty()) {
    sb::Engine& eng = engine();
    sb::GameObject* m = nullptr;
    if (diver) {
      // Gives 0 for the left corner or 1 for the right; enterFromSide gets the same value so that
      // the entry matches the position.
      const int side = eng.random().range(0, 2);
      m = eng.instantiate(monster, {side == 1 ? 1.9f : -1.9f, 4.5f, 0});
      if (Enemy1002* d = m->getComponent<Enemy1002>()) d->enterFromSide(side);
    } else {
      m = eng.instantiate(monster, {eng.random().range(-1.9f, 1.9f), 4.5f, 0});
    }
    if (Enemy* e = m->getComponent<Enemy>()) setupMinion(*e);
    count += 1;
  }
}

void Boss::EnemyDestory() {
  if (!beginDeath()) return;
  if (Player* p = findPlayer()) p->AddExp(static_cast<float>(exp));
  rollGold();
  destroyEffect(3);
  battle_port::gameWin(battle_port::hud(engine()));
  engine().destroy(&gameObject());
}
