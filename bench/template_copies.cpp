// The cost of one template copy in a battle: a regular enemy and the main gun's level-5 shot,
// copied into the level-1 scene (objects, components, their values, Awake and OnEnable). Their
// Start, frames and destruction are outside the timing.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/waves/game_level.h"
#include "game.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

constexpr int kCopies = 500;

void copyTemplate(benchmark::State& state, const char* path) {
  testing_support::TestEngine te{testing_support::shippedAssets()};
  bootGame(*te);
  GameManager::Instance->selectLevel = 1;
  te->loadScene("1");
  te->step(0);
  te->step(1.0f / 60);
  if (GameLevel* waves = te->findObjectOfType<GameLevel>()) waves->isCanGenerate = false;
  std::vector<sb::GameObject*> made(kCopies);
  for (auto _ : state) {
    for (int i = 0; i < kCopies; ++i)
      made[static_cast<size_t>(i)] = te->instantiate(path, {-2.0f + 0.008f * static_cast<float>(i), 3.5f, 0});
    state.PauseTiming();
    for (sb::GameObject* o : made) te->destroy(o);
    te->step(0);
    state.ResumeTiming();
  }
  state.counters["per_copy"] = benchmark::Counter(static_cast<double>(kCopies),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_CopyEnemy(benchmark::State& state) { copyTemplate(state, "Enemy/1001"); }
BENCHMARK(BM_CopyEnemy)->Unit(benchmark::kMicrosecond);

void BM_CopyShot(benchmark::State& state) { copyTemplate(state, "PlayerBullet/Player1Bullet1_1"); }
BENCHMARK(BM_CopyShot)->Unit(benchmark::kMicrosecond);

}  // namespace
