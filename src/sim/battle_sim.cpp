/*
 * Plays one battle in fixed steps and turns it into a row of figures. Each pass of the loop checks
 * for the end, lets the bot act, notes the threat nearest the ship, steps the engine and then
 * books the life lost in that step under that threat. Damage comes from the battle meter, whose
 * running totals are cut into stretches at each card choice. Separate helpers write the row and
 * the per-second trace line as JSON.
 */
#include "sim/battle_sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "battle/core/battle_meter.h"
#include "battle/hud/event_ui.h"
#include "battle/hud/settlement_ui.h"
#include "battle/hud/ui_plane.h"
#include "battle/ship/player.h"
#include "battle/shots/laser_buttle.h"
#include "battle/waves/game_level.h"
#include "platform/engine.h"
#include "sim/battle_bot.h"
#include "state/game_manager.h"

namespace sim {

namespace {
// Both engine steps here use this fixed length, so a battle does not depend on how fast the
// machine runs.
constexpr float kBattleFrame = 1.0f / 60;

// What hit the ship: the closest enemy body, enemy shot or lit enemy laser to it.
struct HurtClassifier {
  // Members rather than locals, so the call made every frame reuses their capacity.
  std::vector<sb::GameObject*> found;
  std::vector<Laser_buttle*> lasers;

  // Distances run from centre to centre. Bodies are tried first and a later candidate must be
  // strictly nearer, so a tie stays "body".
  const char* classify(sb::Engine& engine, sb::Vec3 ship) {
    const char* what = "other";
    float best = 1.2f;  // nothing farther than this took the life
    auto consider = [&](sb::Vec3 q, const char* kind) {
      const float d = std::hypot(q.x - ship.x, q.y - ship.y);
      if (d < best) {
        best = d;
        what = kind;
      }
    };
    found.clear();
    engine.findAllWithTag("enemy", found);
    for (sb::GameObject* o : found) consider(o->transform().position(), "body");
    found.clear();
    engine.findAllWithTag("buttle", found);
    for (sb::GameObject* o : found) consider(o->transform().position(), "shot");
    // Within 0.5 the body or shot is blamed outright; beyond that a lit enemy beam takes
    // precedence. With a beam lit, a shot at 0.4 gives "shot" and one at 0.8 gives "laser".
    if (best < 0.5f) return what;
    lasers.clear();
    engine.findObjectsOfType(lasers);
    for (Laser_buttle* l : lasers)
      if (!l->player && l->isCostHp) return "laser";  // nothing close, and a beam is lit
    return what;
  }
};
}

std::string traceLine(sb::Engine& engine, int second) {
  // FNV-1a over the exact bits of every position, in the engine's tag order (creation order).
  uint64_t hash = 1469598103934665603ull;
  // Shifts take the lowest byte of the value first, so the result does not depend on the machine's
  // byte order. Hashing bits instead of rounded numbers makes a difference in the last bit show.
  auto mix = [&hash](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  std::vector<sb::GameObject*> found;
  int counts[2] = {0, 0};
  const char* tags[2] = {"enemy", "buttle"};
  for (int k = 0; k < 2; ++k) {
    found.clear();
    engine.findAllWithTag(tags[k], found);
    for (sb::GameObject* o : found) {
      const sb::Vec3 p = o->transform().position();
      mix(p.x);
      mix(p.y);
    }
    counts[k] = static_cast<int>(found.size());
  }
  nlohmann::json j;
  j["t"] = second;
  // A component that is not found leaves its keys out of the line, rather than writing zeros.
  if (const Player* ship = engine.findObjectOfType<Player>()) {
    const sb::Vec3 p = ship->transform().position();
    j["life"] = ship->Playerlife;
    j["exp"] = ship->playerExp;
    j["level"] = ship->playerLevel;
    j["x"] = p.x;
    j["y"] = p.y;
  }
  if (const GameLevel* waves = engine.findObjectOfType<GameLevel>()) j["turn"] = waves->turnNum;
  if (const UI_plane* hud = engine.findObjectOfType<UI_plane>(true)) j["gold"] = hud->GetGoldCount;
  if (const BattleMeter* meter = engine.system<BattleMeter>()) {
    j["kills"] = meter->kills;
    j["damage"] = meter->damage;
  }
  j["enemies"] = counts[0];
  j["shots"] = counts[1];
  // Sixteen hex digits and the terminator. As a string the hash keeps all 64 bits, even in readers
  // that hold JSON numbers as doubles.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  j["hash"] = hex;
  return j.dump();
}

std::string BattleRow::json() const {
  nlohmann::json j;
  j["level"] = level;
  j["seed"] = seed;
  j["policy"] = policy;
  j["skill"] = skill;
  j["result"] = result;
  j["time"] = std::round(time * 100) / 100;
  j["life_left"] = std::round(lifeLeft * 1000) / 1000;
  j["battle_level"] = battleLevel;
  j["cards"] = cards;
  j["gold"] = gold;
  j["kills"] = kills;
  j["damage"] = std::round(damage);
  nlohmann::json by = nlohmann::json::object();
  for (const auto& [k, v] : damageBySource) by[k] = std::round(v);
  j["damage_by"] = by;
  j["first_choice"] = std::round(firstChoiceAt * 100) / 100;
  nlohmann::json times = nlohmann::json::array();
  for (double t : choiceTimes) times.push_back(std::round(t * 100) / 100);
  j["choice_times"] = times;
  nlohmann::json steps = nlohmann::json::array();
  for (const auto& step : damageSteps) {
    nlohmann::json d = nlohmann::json::object();
    // Sources under 0.5 would round to 0 and are dropped, but the step is still pushed when empty,
    // so element k stays matched to the k-th choice.
    for (const auto& [k, v] : step)
      if (v >= 0.5) d[k] = std::round(v);
    steps.push_back(d);
  }
  j["damage_steps"] = steps;
  j["boss_at"] = std::round(bossAt * 100) / 100;
  j["boss_time"] = std::round(bossTime * 100) / 100;
  nlohmann::json hurt = nlohmann::json::object();
  for (const auto& [k, v] : hurtBy) hurt[k] = std::round(v);
  j["hurt_by"] = hurt;
  j["hits"] = hits;
  if (!state.empty()) j["state"] = state;
  j["talent_level"] = talentLevel;
  j["ship"] = {{"atk", std::round(shipAttack * 10) / 10}, {"hp", std::round(shipHp)}, {"def", std::round(shipDefence * 10) / 10}};
  return j.dump();
}

BattleRow playBattle(sb::Engine& engine, int level, uint64_t seed, CardPolicy policy, const BattleLimits& limits,
                     bool sceneLoaded) {
  BattleRow row;
  row.level = level;
  row.seed = seed;
  row.policy = policyName(policy);
  row.skill = limits.skill.name;

  // Seeded before the scene loads, so random draws during its setup follow the seed too. With
  // sceneLoaded that setup has already run, and only later draws do.
  engine.random().setSeed(seed);
  BattleMeter& meter = BattleMeter::install(engine);
  meter.reset();
  if (!sceneLoaded) {
    if (GameManager* gm = GameManager::Instance) gm->selectLevel = level;
    engine.time().timeScale = 1;
    engine.loadScene("1");
    engine.step(kBattleFrame);
  }

  if (const GameManager* gm = GameManager::Instance) row.talentLevel = gm->IntensifyLevel;
  BattleBot bot(policy, seed, limits.skill);
  // Engine time runs on from before the battle, so times in the row are measured from here.
  const double start = engine.time().time;
  UI_plane* hud = engine.findObjectOfType<UI_plane>(true);
  size_t cardsSeen = 0;
  std::map<std::string, double> dealtBefore;  // the meter's totals at the last choice
  // The meter only keeps running totals, so a step is the difference from the last cut: 120 now
  // and 50 then gives 70. A source that is new since then counts from 0.
  auto closeStep = [&] {
    std::map<std::string, double> step;
    for (const auto& [k, v] : meter.damageBySource) step[k] = v - dealtBefore[k];
    row.damageSteps.push_back(std::move(step));
    dealtBefore = meter.damageBySource;
  };
  sb::Ref<Player> shipRef;
  sb::Ref<GameLevel> wavesRef;
  int shipLevel = 0;
  float lastLife = -1;
  HurtClassifier hurt;
  int nextTrace = 1;
  while (true) {
    const double now = engine.time().time - start;
    if (hud && hud->ended()) break;
    if (now > limits.maxSeconds) {
      row.result = "timeout";
      break;
    }
    if (!shipRef) {
      shipRef = engine.findObjectOfType<Player>();
      if (const Player* ship = shipRef.get()) {
        row.shipAttack = ship->oldAtk;
        row.shipHp = ship->oldHp;
        row.shipDefence = ship->oldDef;
      }
    }
    // Remembered every frame, because the ship may be gone when the row is filled in.
    if (const Player* ship = shipRef.get()) shipLevel = ship->playerLevel;
    if (row.bossAt < 0) {
      // The last turn holds only the boss: once it has nothing left to spawn, the boss is out.
      if (!wavesRef) wavesRef = engine.findObjectOfType<GameLevel>();
      if (const GameLevel* waves = wavesRef.get(); waves && waves->turnNum >= 0 && waves->isLastTurn() &&
                                                   waves->enemyDestoryNumDic.empty())
        row.bossAt = now;
    }
    // The result is ignored: losing the ship does not end the loop, only the hud's end or the time
    // limit does.
    bot.act(engine);
    // The stretch closes before the engine steps, so damage dealt in this frame already counts
    // towards the new one.
    if (bot.cards().size() > cardsSeen) {
      cardsSeen = bot.cards().size();
      row.choiceTimes.push_back(now);
      closeStep();
    }
    // What is closest before the frame is what hits in it (a shot or a rammer that hits is gone after).
    const char* closest = shipRef ? hurt.classify(engine, shipRef->transform().position()) : "other";
    engine.step(kBattleFrame);
    if (limits.trace) {
      const double after = engine.time().time - start;
      // The line for second 1 is taken after the first frame that ends at or past 1.0.
      if (after >= nextTrace) {
        limits.trace->push_back(traceLine(engine, nextTrace));
        ++nextTrace;
      }
    }
    if (const Player* ship = shipRef.get()) {
      // Compares net life across the step, so several hits in one frame count as one. A fall from
      // 100 to 88 with a shot nearest adds 12 to "shot". The negative start value skips the first
      // reading.
      if (lastLife >= 0 && ship->Playerlife < lastLife - 0.01f) {
        row.hurtBy[closest] += lastLife - ship->Playerlife;
        ++row.hits;
      }
      lastLife = ship->Playerlife;
    }
  }
  row.time = engine.time().time - start;
  // Closes the stretch after the last choice, which gives damageSteps one element more than
  // choiceTimes.
  closeStep();
  // Still empty unless the battle timed out. Without a settlement panel it counts as a loss.
  if (row.result.empty()) {
    const SettleMentUI* panel = hud ? hud->settleMentUI.get() : nullptr;
    row.result = panel && panel->isWin ? "win" : "loss";
  }
  row.battleLevel = shipLevel;
  // If the ship is gone, lifeLeft stays 0 and the level last seen stands. The check on maximum
  // life prevents a division by zero.
  if (const Player* ship = shipRef.get(); ship && ship->playermaxlife > 0) {
    row.lifeLeft = std::max(0.0f, ship->Playerlife) / ship->playermaxlife;
    row.battleLevel = ship->playerLevel;
  }
  row.cards = bot.cards();
  row.gold = hud ? hud->GetGoldCount : 0;
  row.kills = meter.kills;
  row.damage = meter.damage;
  row.damageBySource = meter.damageBySource;
  row.firstChoiceAt = row.choiceTimes.empty() ? -1 : row.choiceTimes.front();
  if (row.result == "win" && row.bossAt >= 0) row.bossTime = row.time - row.bossAt;
  return row;
}

}  // namespace sim
