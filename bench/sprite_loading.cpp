// Loading the game's pictures: the hub drawn for the first time from a fresh start, and the first
// battle's first five seconds (every sprite that shows up in them drawn once, so loaded once), on
// the screens of a small and of a large phone and at the reference size. Counters: the time the
// texture cache spent reading, decoding and uploading pictures, and the textures it made.
#include <benchmark/benchmark.h>

#include "game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/frontend.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_cache.h"
#include "state/game_manager.h"

namespace {

struct Screen {
  int w, h;
};
constexpr Screen kScreens[] = {{360, 640}, {1080, 1920}, {1080, 2400}};

// A fresh game on the shipped assets, with its first scene loaded and its first frame drawn.
struct Game {
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  sb::Engine engine{gameRegistry(), sb::Resources(SKYBREAK_SOURCE_ASSETS), &prefs, 7};
  sb::Frontend fe;
  Game(Screen s, const char* scene) {
    fe = sb::installHeadlessFrontend(engine);
    engine.setScreenSize(s.w, s.h);
    bootGame(engine);
    if (GameManager::Instance) GameManager::Instance->selectLevel = 1;
    engine.loadScene(scene);
    engine.step(0);
    fe.renderer->renderToSurface(engine);
  }
};

void report(benchmark::State& state, double seconds, int textures, int runs) {
  state.counters["texture_load_ms"] = 1000.0 * seconds / runs;
  state.counters["textures"] = static_cast<double>(textures) / runs;
}

void BM_HubFirstFrame(benchmark::State& state) {
  sb::logging::setQuiet(true);
  const Screen s = kScreens[state.range(0)];
  double seconds = 0;
  int textures = 0, runs = 0;
  for (auto _ : state) {
    Game g(s, "main");
    seconds += g.fe.renderer->textures()->loadSeconds();
    textures += g.fe.renderer->textures()->rasterCount();
    ++runs;
  }
  report(state, seconds, textures, runs);
}
BENCHMARK(BM_HubFirstFrame)->ArgName("screen")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FirstBattleFiveSeconds(benchmark::State& state) {
  sb::logging::setQuiet(true);
  const Screen s = kScreens[state.range(0)];
  double seconds = 0;
  int textures = 0, runs = 0;
  for (auto _ : state) {
    Game g(s, "1");
    for (int i = 0; i < 300; i += 10) {
      g.engine.runFrames(10);
      g.fe.renderer->renderToSurface(g.engine);
    }
    seconds += g.fe.renderer->textures()->loadSeconds();
    textures += g.fe.renderer->textures()->rasterCount();
    ++runs;
  }
  report(state, seconds, textures, runs);
}
BENCHMARK(BM_FirstBattleFiveSeconds)->ArgName("screen")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
