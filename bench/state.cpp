// Game state costs: start-up loading of every table, the per-battle equipment fold, saving the
// owned equipment.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

// Start-up: saved lists, the thirteen tables, saved integers (a fresh engine each time).
void BM_BootLoadsEveryTable(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::TestEngine te(testing_support::shippedAssets());
    bootGame(*te.engine);
    benchmark::DoNotOptimize(GameManager::Instance->levelDatas.size());
  }
}
BENCHMARK(BM_BootLoadsEveryTable)->Unit(benchmark::kMillisecond);

// A started manager owning `owned` items, four of them worn.
struct Owned {
  explicit Owned(int owned) {
    bootGame(*te.engine);
    gm = GameManager::Instance;
    for (int i = 0; i < owned; ++i) {
      Equip e = gm->equipDatas[static_cast<size_t>(i) % gm->equipDatas.size()];
      gm->myEquipDatas.push_back(e);
      gm->myEquipDatas.back().ID = e.EquipID * 10000 + i;
      gm->myEquipDatas.back().Quality = 5;
    }
    for (int s = 0; s < 4; ++s) gm->myEquipedList.at(static_cast<size_t>(s)) = gm->myEquipDatas[static_cast<size_t>(owned - 1 - s)].ID;
  }
  testing_support::TestEngine te{testing_support::shippedAssets()};
  GameManager* gm = nullptr;
};

// Battle setup: fold the worn items (searched among everything owned) into equipValue.
void BM_RefreshBuffDic(benchmark::State& state) {
  Owned o(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    o.gm->RefreshBuffDic();
    benchmark::DoNotOptimize(o.gm->equipValue.data());
  }
}
BENCHMARK(BM_RefreshBuffDic)->Arg(16)->Arg(500);

// Every equipment change writes the whole owned list to the store.
void BM_SaveEquipData(benchmark::State& state) {
  Owned o(static_cast<int>(state.range(0)));
  for (auto _ : state) o.gm->SaveEquipData();
}
BENCHMARK(BM_SaveEquipData)->Arg(16)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
