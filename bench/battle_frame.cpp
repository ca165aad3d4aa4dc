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
// Next to it runs the plain reference: the same work done by a small structure-of-arrays program
// that knows nothing of objects, components or templates (move N shots, test them against the
// 300 enemies filed in a uniform grid, apply the hits, remove and replace the dead). Every run
// prints the ratio `vs_plain` of the battle frame to the plain reference at the same N, so the
// distance between the engine and what the work itself costs stays in view.
//
// Allocations: the bench binary counts every call of the global operator new; `allocs_per_frame`
// is their number per timed frame. Timing starts after ten seconds of battle, once the steady
// state is reached: templates compiled, the damage-number pools filled, and the engine's spare
// objects, components and list buffers grown to what the battle frees and takes each frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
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

// ---- The plain reference -----------------------------------------------------------------------

// The battle frame's work with nothing but arrays: shots as columns of x, y and power, enemies as
// columns of x, y, radius and hit points, filed in a uniform grid (counting sort by cell) every
// frame, since enemies die and are replaced. A shot that meets an enemy is spent and replaced at
// the bottom, as is one that leaves the top; an enemy at or below 0 hit points is replaced.
class PlainFrame {
 public:
  explicit PlainFrame(int shots) : n_(static_cast<size_t>(shots)) {
    x_.resize(n_);
    y_.resize(n_);
    for (size_t i = 0; i < n_; ++i) {
      x_[i] = uniform(0.35f, 2.85f);
      y_[i] = uniform(-4.4f, 4.4f);
    }
    ex_.resize(kEnemies);
    ey_.resize(kEnemies);
    er_.resize(kEnemies);
    hp_.resize(kEnemies);
    for (int i = 0; i < kEnemies; ++i) spawnEnemy(i);
    cellStart_.resize(kCells + 1);
    cellItems_.resize(kEnemies);
    enemyCell_.resize(kEnemies);
    hitX_.resize(kHitsPerFrame);
    hitY_.resize(kHitsPerFrame);
    for (int i = 0; i < 600; ++i) frame();
  }

  void frame() {
    fileEnemies();
    const float step = kSpeed * kFrame;
    for (size_t i = 0; i < n_; ++i) {
      y_[i] += step;
      if (y_[i] > 4.5f || collides(x_[i], y_[i])) {  // spent or gone: a new one at the bottom
        x_[i] = uniform(0.35f, 2.85f);
        y_[i] = -4.4f;
      }
    }
    // The hits sent into the enemies, as the battle frame sends them.
    for (int h = 0; h < kHitsPerFrame; ++h) {
      const int target = static_cast<int>(next() % kEnemies);
      hitX_[static_cast<size_t>(h)] = spotX(target);
      hitY_[static_cast<size_t>(h)] = spotY(target) - 0.35f + step;
    }
    for (int h = 0; h < kHitsPerFrame; ++h) collides(hitX_[static_cast<size_t>(h)], hitY_[static_cast<size_t>(h)]);
    for (int i = 0; i < kEnemies; ++i)
      if (hp_[static_cast<size_t>(i)] <= 0) spawnEnemy(i), ++kills_;
  }

  int kills() const { return kills_; }

 private:
  static constexpr float kSpeed = 12;  // the main gun's shot
  static constexpr float kShotRadius = 0.08f;
  static constexpr float kMinX = -3.5f, kMinY = -5.5f, kCell = 0.5f;
  static constexpr int kCols = 14, kRows = 22, kCells = kCols * kRows;
  static constexpr float kMaxEnemyRadius = 0.32f;

  static float spotX(int i) { return -2.85f + 0.14f * static_cast<float>(i % 20); }
  static float spotY(int i) { return 1.5f + 0.19f * static_cast<float>(i / 20); }
  static int cellOf(float v, float lo, int count) {
    return std::clamp(static_cast<int>(std::floor((v - lo) / kCell)), 0, count - 1);
  }

  void spawnEnemy(int i) {
    const size_t k = static_cast<size_t>(i);
    ex_[k] = spotX(i);
    ey_[k] = spotY(i);
    er_[k] = i % 2 ? 0.29f : 0.32f;
    hp_[k] = 30;
  }

  void fileEnemies() {
    std::fill(cellStart_.begin(), cellStart_.end(), 0);
    const float reach = kShotRadius + kMaxEnemyRadius;
    loX_ = loY_ = 1e9f;
    hiX_ = hiY_ = -1e9f;
    for (size_t e = 0; e < kEnemies; ++e) {
      loX_ = std::min(loX_, ex_[e] - reach);
      hiX_ = std::max(hiX_, ex_[e] + reach);
      loY_ = std::min(loY_, ey_[e] - reach);
      hiY_ = std::max(hiY_, ey_[e] + reach);
    }
    for (size_t e = 0; e < kEnemies; ++e) {
      enemyCell_[e] = cellOf(ey_[e], kMinY, kRows) * kCols + cellOf(ex_[e], kMinX, kCols);
      ++cellStart_[static_cast<size_t>(enemyCell_[e]) + 1];
    }
    for (size_t c = 1; c <= kCells; ++c) cellStart_[c] += cellStart_[c - 1];
    std::copy(cellStart_.begin(), cellStart_.end() - 1, cursor_.begin());
    for (size_t e = 0; e < kEnemies; ++e)
      cellItems_[static_cast<size_t>(cursor_[static_cast<size_t>(enemyCell_[e])]++)] = static_cast<int>(e);
  }

  // Tests the shot at (x, y) against the enemies of the cells its reach may meet; the first one it
  // overlaps takes a hit of 10. True when it hit.
  bool collides(float x, float y) {
    if (x < loX_ || x > hiX_ || y < loY_ || y > hiY_) return false;  // beyond every enemy's reach
    const float reach = kShotRadius + kMaxEnemyRadius;
    const int c0 = cellOf(x - reach, kMinX, kCols), c1 = cellOf(x + reach, kMinX, kCols);
    const int r0 = cellOf(y - reach, kMinY, kRows), r1 = cellOf(y + reach, kMinY, kRows);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const size_t cell = static_cast<size_t>(r * kCols + c);
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const size_t e = static_cast<size_t>(cellItems_[static_cast<size_t>(k)]);
          const float dx = ex_[e] - x, dy = ey_[e] - y, rr = er_[e] + kShotRadius;
          if (dx * dx + dy * dy < rr * rr) {
            hp_[e] -= 10;
            return true;
          }
        }
      }
    return false;
  }

  uint32_t next() {  // xorshift: the reference's own random numbers
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_;
  }
  float uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 1000000) / 999999.0f; }

  size_t n_;
  uint32_t seed_ = 2463534242u;
  int kills_ = 0;
  std::vector<float> x_, y_;
  std::vector<float> ex_, ey_, er_, hp_;
  std::vector<int> cellStart_, cellItems_, enemyCell_;
  std::array<int, kCells> cursor_{};
  std::vector<float> hitX_, hitY_;
  float loX_ = 0, hiX_ = 0, loY_ = 0, hiY_ = 0;  // where the enemies' reach ends
};

// Seconds a frame of the plain reference takes at `shots`, the best of a few rounds (the
// reference is short, so the best round is the one the machine's load disturbed least).
double plainSecondsPerFrame(int shots) {
  PlainFrame p(shots);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    constexpr int kFrames = 200;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) p.frame();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count() / kFrames);
  }
  benchmark::DoNotOptimize(p.kills());
  return best;
}

void BM_PlainReference(benchmark::State& state) {
  PlainFrame p(static_cast<int>(state.range(0)));
  const int killsBefore = p.kills();
  for (auto _ : state) p.frame();
  state.counters["shots"] = static_cast<double>(state.range(0));
  state.counters["kills_per_frame"] =
      static_cast<double>(p.kills() - killsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainReference)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_BattleFrame(benchmark::State& state) {
  BattleFrame b(static_cast<int>(state.range(0)));
  const int killsBefore = b.kills();
  const uint64_t allocsBefore = gAllocations.load();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) b.frame();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
  const uint64_t allocs = gAllocations.load() - allocsBefore;
  const double frameSeconds = took.count() / static_cast<double>(state.iterations());
  state.counters["vs_plain"] = frameSeconds / plainSecondsPerFrame(static_cast<int>(state.range(0)));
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
