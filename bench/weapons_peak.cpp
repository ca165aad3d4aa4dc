// The peak battle frame of the weapons, simulation only (no rendering): the level-1 scene with
// every weapon system at level 5 (main gun, satellites, arrows, seeker balls, force field, attack
// ships, missiles, fast shots, vortices, lightning, beam) and the fire trail, against 300 enemies
// spread over the upper playfield that are hit, killed and replaced.
//
// The battle first runs 20 simulated seconds so that every system's projectiles have reached
// their steady number (arrows live 8 s, vortices drift for up to 20 s), then each iteration is one
// frame. A second case drives the cooldowns that equipment can shorten below zero, so those
// systems fire every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/enemies/enemy.h"
#include "battle/ship/player.h"
#include "battle/waves/game_level.h"
#include "game.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

constexpr int kEnemies = 300;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 20 * 60;

class WeaponsPeak {
 public:
  explicit WeaponsPeak(bool zeroCooldowns) {
    bootGame(*te_);
    GameManager* gm = GameManager::Instance;
    gm->selectLevel = 1;
    te_->loadScene("1");
    te_->step(0);
    te_->step(kFrame);
    ship_ = te_->findObjectOfType<Player>();
    if (!ship_) throw std::runtime_error("the level-1 scene has no ship");
    if (GameLevel* waves = te_->findObjectOfType<GameLevel>()) waves->isCanGenerate = false;
    gm->equipValue.resize(46, 0.0f);
    gm->equipValue[29] = 1;  // the fire trail
    if (zeroCooldowns) {
      gm->equipValue[12] = 20;  // arrows
      gm->equipValue[19] = 5;   // missiles
      gm->equipValue[10] = 5;   // satellites' time away
    }
    ship_->Playerlife = ship_->playermaxlife = 1e9f;
    ship_->expTimes = -1;  // no level-up choice stops the battle
    for (int system = 1; system <= 11; ++system)
      while (ship_->buttleLevellist[static_cast<size_t>(system - 1)] < 5) ship_->ATKLevelUp(system);
    power_ = ship_->bulletpower;
    enemies_.resize(kEnemies);
    for (int i = 0; i < kEnemies; ++i) spawnEnemy(i);
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }

  void frame() {
    for (int i = 0; i < kEnemies; ++i)
      if (!enemies_[static_cast<size_t>(i)]) spawnEnemy(i);
    te_->step(kFrame);
  }

  size_t objects() const { return te_.engine->objectCount(); }
  int kills() const { return kills_; }

 private:
  // 20 x 15 grid over x [-2, 2], y [0, 4.2]
  static sb::Vec3 spot(int i) {
    const int col = i % 20, row = i / 20;
    return {-2.0f + 0.21f * static_cast<float>(col), 0.3f * static_cast<float>(row), 0};
  }

  void spawnEnemy(int i) {
    if (enemies_[static_cast<size_t>(i)].id().generation != 0) ++kills_;
    sb::GameObject* o = te_->instantiate(i % 2 ? "Enemy/1001" : "Enemy/1003", spot(i));
    Enemy* e = o->getComponent<Enemy>();
    e->speed = 0;
    e->exp = 0;
    e->hp = 20 * power_;
    e->ID = i % 2 ? 1001 : 1003;
    enemies_[static_cast<size_t>(i)] = o;
  }

  testing_support::TestEngine te_{testing_support::shippedAssets()};
  Player* ship_ = nullptr;
  float power_ = 10;
  int kills_ = 0;
  std::vector<sb::ObjRef> enemies_;
};

void BM_WeaponsPeakFrame(benchmark::State& state) {
  WeaponsPeak b(state.range(0) != 0);
  const int killsBefore = b.kills();
  for (auto _ : state) b.frame();
  state.counters["objects"] = static_cast<double>(b.objects());
  state.counters["kills_per_frame"] =
      static_cast<double>(b.kills() - killsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WeaponsPeakFrame)->ArgName("zero_cooldowns")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
