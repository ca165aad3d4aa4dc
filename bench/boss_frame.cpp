// A boss-3003 battle frame, simulation only (no rendering): the level-3 scene with the ship's main
// gun at level 5 firing into the boss, the boss's beam sweeping across the ship, seven drones
// sinking, and a field of 300 enemy bullets kept full (each one that leaves or hits is replaced).
// The boss and its drones are kept alive and the sweep restarted, so every frame carries the same
// load.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/enemies/enemy3003.h"
#include "battle/enemies/enemy3003_2.h"
#include "battle/ship/player.h"
#include "battle/shots/enemy_bullet3003_1.h"
#include "battle/shots/enemy_kit.h"
#include "battle/waves/game_level.h"
#include "game.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

constexpr int kBullets = 300;
constexpr int kDrones = 7;
constexpr float kFrame = 1.0f / 60;

class BossFrame {
 public:
  BossFrame() {
    bootGame(*te_);
    GameManager::Instance->selectLevel = 3;
    te_->loadScene("1");
    te_->step(0);
    te_->step(kFrame);
    ship_ = te_->findObjectOfType<Player>();
    if (!ship_) throw std::runtime_error("the battle scene has no ship");
    ship_->Playerlife = ship_->playermaxlife = 1e12f;
    for (int i = 0; i < 4; ++i) ship_->ATKLevelUp(1);  // main gun to level 5
    ship_->transform().setPosition({0, -3.5f, 0});
    if (GameLevel* waves = te_->findObjectOfType<GameLevel>()) waves->isCanGenerate = false;
    boss_ = te_->instantiate("Enemy/3003", {0, 2.5f, 0})->getComponent<Enemy3003>();
    boss_->hp = 1e12f;
    boss_->atk = 10;
    boss_->monster.path.clear();  // the minions are another load; this frame is the boss's own
    boss_->skill2Time = -1e9f;    // the bench keeps its own seven drones
    drones_.resize(kDrones);
    bullets_.resize(kBullets);
    for (int i = 0; i < 30; ++i) frame();
  }

  void frame() {
    sb::Engine& e = *te_;
    if (!boss_->isSkill1Shoot) boss_->skill1Time = 10.5f;  // the beam sweeps all the time
    boss_->hp = 1e12f;
    for (int i = 0; i < kDrones; ++i)
      if (!drones_[static_cast<size_t>(i)]) {
        Enemy* d = e.instantiate("Enemy/3003_2", {-1.8f + 0.6f * static_cast<float>(i), 4.2f, 0})->getComponent<Enemy>();
        d->hp = 1e12f;
        drones_[static_cast<size_t>(i)] = &d->gameObject();
      }
    for (sb::ObjRef& b : bullets_)
      if (!b) {
        const float x = e.random().range(-2.6f, 2.6f), y = e.random().range(-1.0f, 4.2f);
        b = enemy_kit::fire(e, "EnemyBullet/EnemyBullet1002", {x, y, 0}, e.random().range(150.0f, 210.0f), 1.5f, 5);
      }
    ship_->Playerlife = 1e12f;
    e.step(kFrame);
  }

  size_t objects() const { return te_.engine->objectCount(); }
  bool sweeping() const { return boss_->isSkill1Shoot; }
  // Live objects of the load, counted after a frame (before the bench tops them up again).
  int liveBullets() const {
    int n = 0;
    for (const sb::ObjRef& b : bullets_) n += b ? 1 : 0;
    return n;
  }
  int liveDrones() const {
    int n = 0;
    for (const sb::ObjRef& d : drones_) n += d ? 1 : 0;
    return n;
  }

 private:
  testing_support::TestEngine te_{testing_support::shippedAssets()};
  Player* ship_ = nullptr;
  Enemy3003* boss_ = nullptr;
  std::vector<sb::ObjRef> drones_;
  std::vector<sb::ObjRef> bullets_;
};

void BM_Boss3003Frame(benchmark::State& state) {
  BossFrame f;
  int sweeping = 0, frames = 0;
  for (auto _ : state) {
    f.frame();
    sweeping += f.sweeping() ? 1 : 0;
    ++frames;
  }
  state.counters["objects"] = static_cast<double>(f.objects());
  state.counters["enemy_bullets"] = f.liveBullets();
  state.counters["drones"] = f.liveDrones();
  state.counters["sweeping_share"] = frames ? static_cast<double>(sweeping) / frames : 0;
}
BENCHMARK(BM_Boss3003Frame)->Unit(benchmark::kMicrosecond);

}  // namespace


