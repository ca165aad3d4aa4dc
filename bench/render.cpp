// World drawing with the software renderer at the reference size (1080x1920): sprites drawn per
// frame, reported as sprites per 16.7 ms (one frame at 60 frames a second).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <fstream>
#include <random>

#include "game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/frontend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace fs = std::filesystem;

namespace {

struct Scene {
  fs::path dir;
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  sb::Frontend fe;
  Scene() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("skybreak-bench-" + std::to_string(rd()));
    fs::create_directories(dir / "Shot");
    // A 64-pixel ball, white at the centre to blue at its edge, transparent around it.
    SDL_Surface* ball = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 30;
        auto mix = [d](int a, int b) { return static_cast<Uint32>(a + (b - a) * std::min(d, 1.0f)); };
        Uint32 argb = d > 1 ? 0 : (0xFFu << 24) | (mix(255, 0x30) << 16) | (mix(255, 0x80) << 8) | 0xFFu;
        static_cast<Uint32*>(ball->pixels)[y * ball->pitch / 4 + x] = argb;
      }
    IMG_SavePNG(ball, (dir / "Shot/ball.png").c_str());
    SDL_FreeSurface(ball);
    sb::logging::setQuiet(true);
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(dir), &prefs, 7);
    fe = sb::installHeadlessFrontend(*engine);
  }
  ~Scene() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_SoftwareSprites(benchmark::State& state) {
  Scene s;
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> x(-2.7f, 2.7f), y(-4.9f, 4.9f), rot(0, 360);
  for (int i = 0; i < n; ++i) {
    auto* r = s.engine->createObject("shot")->addComponent<sb::SpriteRenderer>();
    r->sprite.path = "Shot/ball";
    r->size = {0.3f, 0.3f};
    r->sortingOrder = i % 3;
    r->transform().setPosition({x(rng), y(rng), 0});
    if (state.range(1)) r->transform().localRotation = rot(rng);
  }
  s.fe.renderer->renderToSurface(*s.engine);  // decode once
  if (s.fe.renderer->stats().sprites != n) state.SkipWithError("the ball sprite is not drawn");
  for (auto _ : state) benchmark::DoNotOptimize(s.fe.renderer->renderToSurface(*s.engine));
  state.counters["sprites_per_16.7ms"] =
      benchmark::Counter(static_cast<double>(n) * 0.0167 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
// Second argument: 1 = every sprite turned by some angle (the slower path), 0 = upright.
BENCHMARK(BM_SoftwareSprites)
    ->ArgNames({"sprites", "rotated"})
    ->Args({250, 0})->Args({1000, 0})->Args({4000, 0})
    ->Args({250, 1})->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
