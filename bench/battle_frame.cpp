// A loaded battle frame, simulation only (no rendering): the level-1 scene with the ship's main gun
// at level 5, 300 enemies standing in the upper left of the playfield being hit, killed and
// replaced, and N live player shots.
//
// The N shots fly straight up the right half of the playfield and are topped up at the bottom
// every frame as they leave the top, so the frame carries N shots moving, colliding and being
// created and destroyed at their natural rate. The hits come from the ship's own main gun and
// from a stream of shots the bench sends into the enemies, a fixed number a frame, so the work of
// hits (sparks, damage numbers, kills, replacements) is the same at every N and the figures show
// the cost per shot.
//
// Allocations: the bench binary counts every call of the global operator new; `allocs_per_frame`
// is their number per timed frame. Timing starts after ten seconds of battle, once the steady
// state is reached: templates compiled, the damage-number pools filled, and the engine's spare
// objects, components and list buffers grown to what the battle frees and takes each frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "battle/enemies/enemy.h"
#include "battle/ship/player.h"
#include "battle/shots/buttle.h"
#include "battle/waves/game_level.h"
#include "game.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// Out of line: inlined, the compiler would pair new expressions with free() and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kEnemies = 300;
constexpr int kHitsPerFrame = 24;  // shots sent into the enemies every frame
constexpr float kFrame = 1.0f / 60;
constexpr const char* kShot = "PlayerBullet/Player1Bullet1_1";  // the level-5 main gun's shot

class BattleFrame {
 public:
  explicit BattleFrame(int shots) : shotCount_(shots) {
    bootGame(*te_);
    GameManager::Instance->selectLevel = 1;
    te_->loadScene("1");
    te_->step(0);
    te_->step(kFrame);
    ship_ = te_->findObjectOfType<Player>();
    if (!ship_) throw std::runtime_error("the level-1 scene has no ship");
    ship_->Playerlife = ship_->playermaxlife = 1e9f;
    for (int i = 0; i < 4; ++i) ship_->ATKLevelUp(1);  // main gun to level 5
    // The bench places the enemies itself; the waves stay quiet.
    if (GameLevel* waves = te_->findObjectOfType<GameLevel>()) waves->isCanGenerate = false;
    power_ = ship_->buttle1power > 0 ? ship_->buttle1power : 10;

    enemies_.resize(kEnemies);
    for (int i = 0; i < kEnemies; ++i) spawnEnemy(i);
    shots_.resize(static_cast<size_t>(shotCount_));
    // The playfield fills: shots at every height, as after a second of firing.
    for (size_t i = 0; i < shots_.size(); ++i)
      shots_[i] = fireShot(te_->random().range(0.35f, 2.85f), te_->random().range(-4.4f, 4.4f));
    for (int i = 0; i < 600; ++i) frame();  // ten seconds of battle
  }

  // Replaces what went in the last frame, sends this frame's hits, runs the frame.
  void frame() {
    for (int i = 0; i < kEnemies; ++i)
      if (!enemies_[static_cast<size_t>(i)]) spawnEnemy(i);
    for (auto& s : shots_)
      if (!s) s = fireShot(te_->random().range(0.35f, 2.85f), -4.4f);
    for (int h = 0; h < kHitsPerFrame; ++h) {
      const int target = te_->random().range(0, kEnemies);
      fireShot(spot(target).x, spot(target).y - 0.35f);
    }
    te_->step(kFrame);
  }

  size_t objects() const { return te_.engine->objectCount(); }
  int kills() const { return kills_; }

 private:
  sb::Vec3 spot(int i) const {
    const int col = i % 20, row = i / 20;  // 20 x 15 grid over x [-2.85, -0.2], y [1.5, 4.3]
    return {-2.85f + 0.14f * static_cast<float>(col), 1.5f + 0.19f * static_cast<float>(row), 0};
  }

  void spawnEnemy(int i) {
    if (enemies_[static_cast<size_t>(i)].id().generation != 0) ++kills_;
    sb::GameObject* o = te_->instantiate(i % 2 ? "Enemy/1001" : "Enemy/1003", spot(i));
    Enemy* e = o->getComponent<Enemy>();
    e->speed = 0;
    e->exp = 0;  // no level-up choice stops the battle
    e->hp = 3 * power_;
    e->ID = i % 2 ? 1001 : 1003;
    enemies_[static_cast<size_t>(i)] = o;
  }

  sb::ObjRef fireShot(float x, float y) {
    sb::GameObject* shot = te_->instantiate(kShot, {x, y, 0});
    if (sb::GameObject* b = shot->findChild("butlle"))
      if (auto* c = b->getComponent<angle_buttle>()) {
        c->player = true;
        c->buttlePower = power_;
        c->agnel = 0;  // straight up
      }
    return shot;
  }

  testing_support::TestEngine te_{testing_support::shippedAssets()};
  Player* ship_ = nullptr;
  float power_ = 10;
  int shotCount_;
  int kills_ = 0;
  std::vector<sb::ObjRef> enemies_;
  std::vector<sb::ObjRef> shots_;
};

void BM_BattleFrame(benchmark::State& state) {
  BattleFrame b(static_cast<int>(state.range(0)));
  const int killsBefore = b.kills();
  const uint64_t allocsBefore = gAllocations.load();
  for (auto _ : state) b.frame();
  const uint64_t allocs = gAllocations.load() - allocsBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["shots"] = static_cast<double>(state.range(0));
  state.counters["objects"] = static_cast<double>(b.objects());
  state.counters["kills_per_frame"] =
      static_cast<double>(b.kills() - killsBefore) / static_cast<double>(state.iterations());
  state.counters["per_shot"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrame)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
