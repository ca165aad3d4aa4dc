// One fixed step of the trigger physics in a crowded battle: N player projectiles (circles and
// turned boxes on a "butlle" child, as the templates have them) against 300 enemies, with 100
// enemy bullets and the ship's hit box and shield, all moving every step, with the game's layer
// matrix.
//
//   BM_BattleStep      a shot that touches an enemy is spent, as in the game: it starts again
//                      from the bottom (moved, not re-created, so only the physics is timed)
//   BM_OverlapStep     nothing is spent: every overlap lasts and is reported every step
//   BM_NoContactStep   the same crowd kept apart (shots below, enemies above)
//   BM_EmptyStep       no colliders at all
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"

// Every allocation of this program is counted, to show that a steady step makes none. The
// replacements stay out of line: inlined, the compiler would see each new expression paired with
// free() instead of operator delete and warn of a mismatch (rightly, for the code it could see).
static std::atomic<long> gAllocations{0};
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Looks at contacts like a projectile's handler does; a spent shot goes back to the bottom.
class HitCounter : public sb::Component {
  SB_COMPONENT(HitCounter, sb::Component)
 public:
  long hits = 0;
  bool spend = false;
  void OnTriggerEnter(sb::Collider2D& other) override {
    if (!other.gameObject().compareTag("enemy")) return;
    ++hits;
    if (!spend) return;
    // Below every enemy, at a spot that changes from hit to hit (as shots leave a moving ship).
    sb::Transform& t = gameObject().parent()->transform();
    t.setLocalPosition(
        {t.localPosition().x, -5.45f + 0.6f * static_cast<float>((hits * 7919) % 100) / 100.0f, t.localPosition().z});
  }
  void OnTriggerStay(sb::Collider2D&) override { ++hits; }
};
SB_DEFINE_COMPONENT(HitCounter)

struct Mover {
  sb::Transform* t;
  sb::Vec2 v;           // units per step
  float bottom, top;    // its band: leaving it at one end brings it back at the other
};

struct Battle {
  std::unique_ptr<sb::Engine> engine;
  sb::Physics2D* physics = nullptr;
  std::vector<Mover> movers;
  std::mt19937 rng{7};
  bool apart = false;  // projectiles below y 0, enemies above: no contact at all

  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

  Battle(int projectiles, int enemies, bool keepApart, bool spend = false, int enemyBullets = 100) : apart(keepApart) {
    sb::logging::setQuiet(true);
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(std::filesystem::temp_directory_path()));
    physics = &sb::Physics2D::install(*engine);
    for (int i = 0; i < enemies; ++i) {
      sb::GameObject* e = engine->createObject("Enemy");
      e->setTag("enemy");
      e->transform().setLocalPosition({uniform(-2.5f, 2.5f), apart ? uniform(0.5f, 4.5f) : uniform(-4.5f, 4.5f), 0});
      if (i % 2) {
        auto* c = e->addComponent<sb::BoxCollider2D>();
        c->size = {uniform(0.3f, 0.6f), uniform(0.2f, 0.4f)};
        c->layer = "Enemy";
      } else {
        auto* c = e->addComponent<sb::CircleCollider2D>();
        c->radius = uniform(0.15f, 0.3f);
        c->layer = "Enemy";
      }
      e->setActive(false);  // re-enable so the layer field is read at OnEnable
      e->setActive(true);
      movers.push_back({&e->transform(), {uniform(-0.01f, 0.01f), -0.005f}, apart ? 0.5f : -4.5f, 4.5f});
    }
    if (apart) enemyBullets = 0;
    for (int i = 0; i < projectiles + enemyBullets; ++i) {
      bool enemyShot = i >= projectiles;
      sb::GameObject* root = engine->createObject("Shot");
      root->transform().setLocalPosition(
          {uniform(-2.8f, 2.8f), apart ? uniform(-4.5f, -0.5f) : uniform(-4.5f, 4.5f), 0});
      root->transform().setLocalRotation(enemyShot ? 180.0f + uniform(-40, 40) : uniform(-30, 30));
      sb::GameObject* b = engine->createObject("butlle", root);
      b->setTag(enemyShot ? "buttle" : "Untagged");
      b->setActive(false);
      if (i % 3 == 0) {
        auto* c = b->addComponent<sb::BoxCollider2D>();
        c->size = {0.08f, 0.3f};
        c->layer = enemyShot ? "EnemyBullet" : "PlayerBullet";
      } else {
        auto* c = b->addComponent<sb::CircleCollider2D>();
        c->radius = uniform(0.05f, 0.12f);
        c->layer = enemyShot ? "EnemyBullet" : "PlayerBullet";
      }
      b->addComponent<HitCounter>()->spend = spend;
      b->setActive(true);
      sb::Vec3 up = root->transform().up();
      movers.push_back({&root->transform(), {up.x * 0.12f, up.y * 0.12f}, -5.5f, apart ? -0.5f : 4.5f});
    }
    // The ship: hit box and shield children.
    sb::GameObject* ship = engine->createObject("Ship");
    ship->transform().setLocalPosition({0, apart ? 5.5f : -3.5f, 0});
    for (const char* layer : {"Player", "Shield"}) {
      sb::GameObject* o = engine->createObject(layer, ship);
      o->setActive(false);
      auto* c = o->addComponent<sb::CircleCollider2D>();
      c->radius = layer[0] == 'P' ? 0.15f : 0.6f;
      c->layer = layer;
      o->setActive(true);
    }
    if (!apart) movers.push_back({&ship->transform(), {0.01f, 0}, -4.5f, 4.5f});
    step();  // contacts begin; later steps are the steady state
  }

  // Everything moves; what leaves its band comes back on the other side.
  void move() {
    for (Mover& m : movers) {
      sb::Vec3 p = m.t->localPosition();
      p.x += m.v.x;
      p.y += m.v.y;
      if (p.x > 2.9f) p.x -= 5.8f;
      if (p.x < -2.9f) p.x += 5.8f;
      if (p.y > m.top) p.y = m.bottom;
      if (p.y < m.bottom) p.y = m.top;
      m.t->setLocalPosition(p);
    }
  }

  void step() { physics->fixedStep(*engine, engine->time().fixedDeltaTime); }
};

void report(benchmark::State& state, Battle& b, long allocations) {
  const sb::PhysicsStats& s = b.physics->stats();
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(s.colliders);
  state.counters["cells"] = static_cast<double>(s.cellVisits);
  state.counters["tests"] = static_cast<double>(s.boxTests);
  state.counters["candidates"] = static_cast<double>(s.candidatePairs);
  state.counters["contacts"] = static_cast<double>(s.contacts);
}

// Warms a battle up until its arrays reach their steady size, then times move + step.
void runBattle(benchmark::State& state, Battle& b) {
  for (int warm = 0; warm < 500; ++warm) {
    b.move();
    b.step();
  }
  long before = gAllocations;
  for (auto _ : state) {
    b.move();
    b.step();
  }
  report(state, b, gAllocations - before);
}

// Shots spent on their first hit, as in the game.
void BM_BattleStep(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)), 300, false, true);
  runBattle(state, b);
}
BENCHMARK(BM_BattleStep)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Nothing spent: every overlap lasts.
void BM_OverlapStep(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)), 300, false);
  runBattle(state, b);
}
BENCHMARK(BM_OverlapStep)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The same crowd kept apart: shots in the lower half, enemies in the upper half.
void BM_NoContactStep(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)), 300, true);
  runBattle(state, b);
}
BENCHMARK(BM_NoContactStep)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Moving the objects alone, to read the physics' own share of the figures above.
void BM_MoveOnly(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)), 300, false);
  for (auto _ : state) b.move();
  benchmark::DoNotOptimize(b.movers.data());
}
BENCHMARK(BM_MoveOnly)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A step of a scene without colliders (menus, the hub).
void BM_EmptyStep(benchmark::State& state) {
  Battle b(0, 0, false, false, 0);
  for (auto _ : state) b.step();
}
BENCHMARK(BM_EmptyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
