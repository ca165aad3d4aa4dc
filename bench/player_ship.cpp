// Ship costs in a battle: frames of the evolved main gun firing all five barrels, shots flying
// and leaving the playfield.
#include <benchmark/benchmark.h>

#include "battle/ship/player.h"
#include "game.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace {

void BM_ShipFiringFrame(benchmark::State& state) {
  testing_support::TestEngine te(testing_support::shippedAssets());
  bootGame(*te);
  GameManager::Instance->equipValue.assign(46, 0.0f);
  Player* p = te->instantiate("Player/player1", {0, -4, 0})->getComponent<Player>();
  p->Buttle1ID = 1001;
  te->step(1.0f / 60);
  for (int i = 0; i < 4; ++i) p->ATKLevelUp(1);
  te->runFrames(120);  // the playfield fills with shots
  for (auto _ : state) te->step(1.0f / 60);
}
BENCHMARK(BM_ShipFiringFrame);

}  // namespace
