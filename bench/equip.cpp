// The equipment page with 1,000 owned items: opening it (the grid made or refilled), one scrolling
// frame (cells moving in and out of view; allocations counted) and re-sorting the owned list.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "screens/equip_ui.h"
#include "state/equip_rules.h"
#include "state/game_manager.h"

// Every allocation of this program is counted, to show that a scrolling frame makes none. The
// replacements stay out of line: inlined, the compiler would pair new expressions with free().
static std::atomic<long> gAllocations{0};
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kItems = 1000;

struct Page {
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  GameManager* gm = nullptr;
  sb::GameObject* canvas = nullptr;
  EquipUI* page = nullptr;

  Page() {
    sb::logging::setQuiet(true);
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(SKYBREAK_SOURCE_ASSETS), &prefs, 7);
    bootGame(*engine);
    gm = GameManager::Instance;
    for (int i = 0; i < kItems; ++i) {
      Equip e = gm->equipDatas[static_cast<size_t>(i) % gm->equipDatas.size()];
      e.ID = e.EquipID * 10000 + i;
      e.Quality = 1 + i % 5;
      e.Level = 1 + (i * 7) % 50;
      gm->myEquipDatas.push_back(e);
    }
    gm->myEquipedList = {gm->myEquipDatas[0].ID, 0, 0, 0};
    canvas = engine->createObject("Canvas");
    canvas->addComponent<sb::Canvas>();
    engine->step(1.0f / 60);
  }
  // The page as the hub opens it: Refresh, then its first frame.
  void open() {
    sb::GameObject* root = engine->instantiateLocal("EquipUI/EquipUI", canvas);
    page = root->getComponent<EquipUI>();
    page->Refresh(nullptr);
    engine->step(1.0f / 60);
  }
  void close() {
    engine->destroy(&page->gameObject());
    engine->step(1.0f / 60);
    page = nullptr;
  }
};

void BM_OpenPageFirstTime(benchmark::State& state) {
  Page p;
  for (auto _ : state) {
    p.open();
    state.PauseTiming();
    p.close();
    state.ResumeTiming();
  }
  state.SetLabel("1000 items: page copy, grid and cells made, sorted, first frame");
}
BENCHMARK(BM_OpenPageFirstTime)->Unit(benchmark::kMillisecond);

void BM_OpenPageAgain(benchmark::State& state) {
  Page p;
  p.open();
  for (auto _ : state) {
    p.page->Refresh(nullptr);
    p.engine->step(1.0f / 60);
  }
  state.SetLabel("1000 items: scroll to top, slots redrawn, re-sorted, one frame");
}
BENCHMARK(BM_OpenPageAgain)->Unit(benchmark::kMillisecond);

void BM_ScrollFrame(benchmark::State& state) {
  Page p;
  p.open();
  sb::GridView* grid = p.page->itemlist.get();
  float y = 0, max = grid->maxScroll();
  // Warm up: every cell made and filled once, over the whole range.
  for (float w = 0; w <= max; w += 50) {
    grid->setScrollPosition(w);
    p.engine->step(1.0f / 60);
  }
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    y += 61;  // a fast flick: a new row comes in every few frames
    if (y > max) y = 0;
    long before = gAllocations.load();
    grid->setScrollPosition(y);
    p.engine->step(1.0f / 60);
    allocs += gAllocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_ResortPage(benchmark::State& state) {
  Page p;
  p.open();
  int order = 0;
  for (auto _ : state) {
    p.page->Sort(order);
    order = (order + 1) % 3;
  }
  state.SetLabel("1000 items: owned list sorted in place, visible cells refilled");
}
BENCHMARK(BM_ResortPage)->Unit(benchmark::kMicrosecond);

void BM_SortListOnly(benchmark::State& state) {
  Page p;
  int order = 0;
  for (auto _ : state) {
    equip::sortList(p.gm->myEquipDatas, order);
    order = (order + 1) % 3;
  }
}
BENCHMARK(BM_SortListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
namespace {
void BM_IdleFrame(benchmark::State& state) {
  Page p;
  p.open();
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    long before = gAllocations.load();
    p.engine->step(1.0f / 60);
    allocs += gAllocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
void BM_ScrollOnly(benchmark::State& state) {
  Page p;
  p.open();
  sb::GridView* grid = p.page->itemlist.get();
  float y = 0, max = grid->maxScroll();
  for (float w = 0; w <= max; w += 50) grid->setScrollPosition(w);
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    y += 61;
    if (y > max) y = 0;
    long before = gAllocations.load();
    grid->setScrollPosition(y);
    allocs += gAllocations.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_ScrollOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
