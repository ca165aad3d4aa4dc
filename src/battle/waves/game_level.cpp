/*
 * Drives a battle turn by turn from the selected level's table row. NextTurn loads the groups of a
 * turn, Update times the spawns, Generate picks a model, and Kill opens the next turn. Two counts
 * run side by side: enemies still to spawn per model, and enemies still to be killed in total.
 * Both must run out before the turn changes.
 */
#include "battle/waves/game_level.h"

#include "platform/audio/audio_system.h"

#include <string>

#include "battle/enemies/enemy.h"
#include "battle/enemies/enemy1002.h"
#include "battle/hud/ui_plane.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "state/game_manager.h"

SB_DEFINE_COMPONENT(GameLevel)

namespace {
constexpr int kSpawnIntervalsKey = 100001;  // ConstantData row: spawn interval per turn
constexpr float kRegularY = 4.5f;
constexpr float kEliteY = 2.5f;  // elites and bosses hover lower
constexpr float kSpawnHalfWidth = 1.9f;

void setTurnLabel(sb::Engine& engine, const std::string& text) {
  if (UI_plane* hud = engine.findObjectOfType<UI_plane>()) hud->SetTurnText(text);
}
}  // namespace

void GameLevel::Start() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  levelNum = gm->selectLevel;
  // A level outside the table starts nothing (the battle then ends by death or the pause menu).
  if (levelNum >= 1 && levelNum <= static_cast<int>(gm->levelDatas.size()))
    levelData = gm->levelDatas[levelNum - 1];
  // NextTurn increments before it reads, so -1 makes the first turn index 0.
  turnNum = -1;
  NextTurn();
}

void GameLevel::NextTurn() {
  isCanGenerate = false;
  enemyCount = 0;
  const int turns = static_cast<int>(levelData.Turnlist.size());
  // Spawning was switched off above, so a level without turns, or a call after the last one,
  // leaves the controller idle.
  if (turnNum + 1 >= turns) return;
  ++turnNum;
  if (GameManager* gm = GameManager::Instance) {
    // A turn beyond the end of the interval list keeps the interval of the turn before it.
    if (const ConstantData* c = gm->findConstantData(kSpawnIntervalsKey);
        c && turnNum < static_cast<int>(c->Value.size()))
      GenerateCD = c->Value[turnNum];
  }
  setTurnLabel(engine(), sb::format("波数：{0}/{1}", turnNum + 1, turns));

  enemyDestoryNumDic.clear();
  enemyGenerateNumDic.clear();
  for (const EnemyData& e : levelData.Turnlist[turnNum].PlaneDatalist) {
    // A model heads at most one group of a turn, and a group holds at least one enemy; data that
    // breaks either rule is refused by the asset check, and skipped here rather than spawning
    // without end.
    if (e.num < 1 || findCount(enemyDestoryNumDic, e.model)) continue;
    enemyDestoryNumDic.emplace_back(e.model, e.num);
    enemyGenerateNumDic.emplace_back(e.model, e.id);
    enemyCount += e.num;
  }
  generateTime = 0;
  isCanGenerate = true;
}

void GameLevel::Update() {
  if (!isCanGenerate || enemyDestoryNumDic.empty()) return;
  generateTime += engine().time().deltaTime;
  // The timer starts each turn at zero, so even the first enemy waits a full interval.
  if (GenerateCD < generateTime) {
    Generate();
    generateTime = 0;
  }
}

void GameLevel::Generate() {
  if (enemyDestoryNumDic.empty()) return;
  models_.clear();
  for (auto& [model, left] : enemyDestoryNumDic) models_.push_back(model);
  // Each remaining model is equally likely whatever its count: a model with 1 enemy left is picked
  // as often as one with 10.
  const int model = models_[engine().random().range(0, static_cast<int>(models_.size()))];
  if (model == 1002)
    GenerateEnemy1002(model);
  else
    GenerateEnemy(model);
  // Raised after the spawn because setupEnemy builds the identity from the old value.
  ++count;
}

// The pointer refers into the vector, so it must not be kept across an insertion or removal.
int* GameLevel::findCount(ModelDic& dic, int model) {
  for (auto& [m, n] : dic)
    if (m == model) return &n;
  return nullptr;
}

void GameLevel::countDown(int modelID) {
  for (auto it = enemyDestoryNumDic.begin(); it != enemyDestoryNumDic.end(); ++it) {
    if (it->first != modelID) continue;
    // Erasing invalidates the iterator, so the loop must end right after it.
    if (--it->second <= 0) enemyDestoryNumDic.erase(it);
    return;
  }
}

void GameLevel::GenerateEnemy(int modelID) {
  countDown(modelID);
  const float x = engine().random().range(-kSpawnHalfWidth, kSpawnHalfWidth);
  // Both limits are exclusive: model 2001 enters at 2.5 without a warning, while 3001 enters at
  // 2.5 and also plays the boss sound.
  const float y = modelID > 2000 ? kEliteY : kRegularY;
  sb::GameObject* obj = engine().instantiate("Enemy/" + std::to_string(modelID), {x, y, 0});
  if (Enemy* e = obj->getComponent<Enemy>()) setupEnemy(*e, modelID);
  if (modelID > 3000) sb::playSound(engine(), "Sound/boss_warning", 0.9f);  // the boss arrives
}

void GameLevel::GenerateEnemy1002(int modelID) {
  countDown(modelID);
  const int side = engine().random().range(0, 2);
  const float x = side == 1 ? kSpawnHalfWidth : -kSpawnHalfWidth;
  sb::GameObject* obj = engine().instantiate("Enemy/1002", {x, kRegularY, 0});
  // The diver drifts towards the centre and faces its drift.
  if (Enemy1002* diver = obj->getComponent<Enemy1002>())
    diver->enterFromSide(side);
  else if (sb::GameObject* icon = obj->findChild("icon"))
    icon->transform().localRotation = side == 1 ? -45.0f : 45.0f;
  if (Enemy* e = obj->getComponent<Enemy>()) setupEnemy(*e, modelID);
}

void GameLevel::setupEnemy(Enemy& e, int modelID) {
  e.ID = modelID;
  // For model 1002 the first spawn of the battle gets 10020000, and if the second is also 1002 it
  // gets 10020001. The 64-bit cast comes before the multiplication, so large model numbers do not
  // overflow an int.
  e.ObjID = count + static_cast<int64_t>(modelID) * 10000;
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  int statsId = 0;
  for (auto& [m, id] : enemyGenerateNumDic)
    if (m == modelID) statsId = id;
  const EnemyPlaneData* r = gm->findEnemyPlaneData(statsId);
  // Without a table row the enemy keeps its template's own stats, but its identity is already set.
  if (!r) return;
  e.exp = r->exp;
  e.goldOdds = r->goldOdds;
  e.gold = r->gold;
  e.bloodOdds = r->bloodOdds;
  e.blood = r->blood;
  e.atk = static_cast<float>(r->atk);
  e.def = static_cast<float>(r->def);
  e.hp = static_cast<float>(r->hp);
}

// Counts kills regardless of id. With groups of 3 and 2 enemies, enemyCount starts at 5 and the
// fifth kill calls NextTurn, provided no model is still waiting to spawn.
void GameLevel::Kill(int id) {
  (void)id;
  if (isLastTurn()) return;
  if (--enemyCount > 0) return;
  if (enemyDestoryNumDic.empty()) NextTurn();
}
