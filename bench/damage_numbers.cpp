// Floating damage numbers on the battle HUD under a steady stream of hits: N numbers a frame,
// each shown for its half second. "Pooled" is the game's path (the HUD's DamageNumbers reuses
// hidden copies, at most 48 alive per template); "Copied" makes a fresh copy of the 11-object
// template for every hit and destroys it when its time is over, as every hit did before the pool.
// Figures are per simulated frame (60 a second) once the stream is steady.
#include <benchmark/benchmark.h>

#include "battle/enemies/damage_item.h"
#include "battle/enemies/damage_numbers.h"
#include "game.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "support/test_engine.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kTemplate = "DamageNum/DamageNum";

struct Hud {
  testing_support::TestEngine te{testing_support::shippedAssets()};
  sb::GameObject* hud = nullptr;
  Hud() {
    hud = te->createObject("HUD");
    hud->addComponent<sb::Canvas>();
  }
};

void BM_DamageNumbersPooled(benchmark::State& state) {
  Hud h;
  DamageNumbers& pool = DamageNumbers::on(*h.hud);
  const int perFrame = static_cast<int>(state.range(0));
  auto frame = [&] {
    for (int i = 0; i < perFrame; ++i) pool.Show(kTemplate, {float(i % 20) * 40 - 400, 0}, 100 + i);
    h.te->step(kFrame);
  };
  for (int i = 0; i < 60; ++i) frame();
  for (auto _ : state) frame();
  state.counters["objects"] = static_cast<double>(h.te->objectCount());
  state.counters["live"] = static_cast<double>(pool.liveCount());
}

void BM_DamageNumbersCopied(benchmark::State& state) {
  Hud h;
  const int perFrame = static_cast<int>(state.range(0));
  auto frame = [&] {
    for (int i = 0; i < perFrame; ++i) {
      sb::GameObject* o = h.te->instantiateLocal(kTemplate, h.hud);
      auto* d = o->getComponent<DamageItem>();
      d->Init(100 + i);
      o->getComponent<sb::RectTransform>()->anchoredPosition = {float(i % 20) * 40 - 400, 0};
      o->setActive(true);
    }
    h.te->step(kFrame);
  };
  for (int i = 0; i < 60; ++i) frame();
  for (auto _ : state) frame();
  state.counters["objects"] = static_cast<double>(h.te->objectCount());
}

}  // namespace

BENCHMARK(BM_DamageNumbersPooled)->Arg(5)->Arg(24)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DamageNumbersCopied)->Arg(5)->Arg(24)->Arg(100)->Unit(benchmark::kMicrosecond);
