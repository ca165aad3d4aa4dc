// Enemy costs in a busy battle: a frame of 200 enemies flying, and a volley of hits on them
// (damage, hit spark, floating number) with the HUD present.
#include <benchmark/benchmark.h>

#include "platform/render/camera.h"
#include "support/enemy_fixture.h"

namespace {

constexpr int kEnemies = 200;

void fill(enemy_testing::BattleWorld& w) {
  sb::GameObject* cam = w.engine().createObject("Main Camera");  // as in the battle scene
  cam->setTag("MainCamera");
  cam->addComponent<sb::Camera>();
  for (int i = 0; i < kEnemies; ++i) {
    Enemy* e = w.spawn(i % 2 ? "1001" : "1003", {-1.9f + 3.8f * i / kEnemies, 4.0f, 0});
    e->hp = 1e12f;  // never dies
    e->speed = 0;
  }
}

// One frame with 200 enemies moving and checking their screen limit.
void BM_EnemyFrame(benchmark::State& state) {
  enemy_testing::BattleWorld w;
  w.addPlayer();
  w.addHud();
  fill(w);
  w.engine().step(1.0f / 60);
  for (auto _ : state) w.engine().step(0.001f);
}
BENCHMARK(BM_EnemyFrame);

// One hit on each of the 200 enemies, then the frame that clears the sparks and numbers.
void BM_HitVolley(benchmark::State& state) {
  enemy_testing::BattleWorld w;
  w.addPlayer();
  w.addHud();
  fill(w);
  std::vector<Enemy*> enemies;
  w.engine().findObjectsOfType<Enemy>(enemies);
  w.engine().step(1.0f / 60);
  for (auto _ : state) {
    for (Enemy* e : enemies) e->Enemydamage({}, 10);
    w.engine().step(1.0f);  // sparks and numbers run out
    w.engine().step(0.001f);
  }
  state.counters["per_hit"] = benchmark::Counter(static_cast<double>(kEnemies),
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HitVolley);

}  // namespace
