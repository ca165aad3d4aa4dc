// World drawing with the software renderer at the reference size (1080x1920): sprites drawn per
// frame, reported as sprites per 16.7 ms (one frame at 60 frames a second).
//
// BM_BusyBattleDraw draws a busy battle frame (level 5, every weapon system at level 5 and the
// fire trail, 300 enemies being hit) and reports what a phone's GPU would be handed: sprites,
// draw calls and texture switches a frame, with the world sprites sent one by one (batched=0) or
// in runs that share a texture (batched=1). SKYBREAK_BUSY_FRAME_PNG=FILE also writes the frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "battle/enemies/enemy.h"
#include "battle/ship/player.h"
#include "battle/waves/game_level.h"
#include "game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "platform/render/frontend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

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
    if (state.range(1)) r->transform().setLocalRotation(rot(rng));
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

// The level-5 battle at its peak: every weapon system at level 5 and the fire trail, against 300
// enemies in the upper playfield that are hit, killed and replaced; 20 seconds in.
class BusyBattle {
 public:
  BusyBattle() {
    sb::logging::setQuiet(true);
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(testing_support::shippedAssets()), &prefs, 5);
    sb::Physics2D::install(*engine);
    fe = sb::installHeadlessFrontend(*engine);
    bootGame(*engine);
    GameManager* gm = GameManager::Instance;
    gm->selectLevel = 5;
    engine->loadScene("1");
    engine->step(0);
    engine->step(kFrame);
    ship = engine->findObjectOfType<Player>();
    if (!ship) throw std::runtime_error("the battle scene has no ship");
    if (GameLevel* waves = engine->findObjectOfType<GameLevel>()) waves->isCanGenerate = false;
    gm->equipValue.resize(46, 0.0f);
    gm->equipValue[29] = 1;  // the fire trail
    ship->Playerlife = ship->playermaxlife = 1e9f;
    ship->expTimes = -1;  // no level-up choice stops the battle
    for (int system = 1; system <= 11; ++system)
      while (ship->buttleLevellist[static_cast<size_t>(system - 1)] < 5) ship->ATKLevelUp(system);
    enemies.resize(kEnemies);
    for (int i = 0; i < 20 * 60; ++i) frame();
  }

  void frame() {
    for (int i = 0; i < kEnemies; ++i)
      if (!enemies[static_cast<size_t>(i)]) spawn(i);
    engine->step(kFrame);
  }

  static constexpr int kEnemies = 300;
  static constexpr float kFrame = 1.0f / 60;
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  sb::Frontend fe;
  Player* ship = nullptr;
  std::vector<sb::ObjRef> enemies;

 private:
  void spawn(int i) {
    const int col = i % 20, row = i / 20;
    const sb::Vec3 at{-2.0f + 0.21f * static_cast<float>(col), 0.3f * static_cast<float>(row), 0};
    sb::GameObject* o = engine->instantiate(i % 2 ? "Enemy/1001" : "Enemy/1003", at);
    Enemy* e = o->getComponent<Enemy>();
    e->speed = 0;
    e->exp = 0;
    e->hp = 20 * std::max(1.0f, ship->bulletpower);
    e->ID = i % 2 ? 1001 : 1003;
    enemies[static_cast<size_t>(i)] = o;
  }
};

void BM_BusyBattleDraw(benchmark::State& state) {
  BusyBattle b;
  sb::Renderer& r = *b.fe.renderer;
  r.setSpriteBatching(state.range(0) != 0);
  r.renderToSurface(*b.engine);  // rasterise once
  if (const char* png = std::getenv("SKYBREAK_BUSY_FRAME_PNG")) r.screenshot(*b.engine, png, nullptr);
  double sprites = 0, calls = 0, switches = 0;
  for (auto _ : state) {
    b.frame();
    benchmark::DoNotOptimize(r.renderToSurface(*b.engine));
    sprites += r.stats().sprites;
    calls += r.stats().drawCalls;
    switches += r.stats().textureSwitches;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sprites"] = sprites / n;
  state.counters["draw_calls"] = calls / n;
  state.counters["texture_switches"] = switches / n;
  state.counters["lines"] = r.stats().lines;
  state.counters["ui_draws"] = r.stats().images + r.stats().labels;
}
BENCHMARK(BM_BusyBattleDraw)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
