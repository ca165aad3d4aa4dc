// Engine core costs: per-frame dispatch, template copies, preference writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/reflect.h"
#include "support/test_engine.h"

namespace {

// Measures three engine costs: a frame step over many small components, copying and destroying a
// JSON template, and one preference write. The frame and template runs share one registry that
// knows only Mover, whose Update does a single multiply-add, so dispatch dominates the figure. A
// plain loop doing the same arithmetic gives the baseline. Those runs divide their time by 10,000
// items, while the preference run times each write itself and reports percentiles.
class Mover : public sb::Component {
  SB_COMPONENT(Mover, sb::Component)
 public:
  float speed = 1.0f;
  float y = 0;
  void Update() override { y += speed * engine().time().deltaTime; }
  template <class T>
  static void reflect(T& t) { t.field("speed", &Mover::speed); }
};
SB_DEFINE_COMPONENT(Mover)

const sb::Registry& reg() {
  // Built on the first call and kept until the program ends, so it outlives each engine that a
  // benchmark makes from it.
  static sb::Registry r = [] {
    sb::Registry x;
    x.add<Mover>();
    return x;
  }();
  return r;
}

constexpr int kComponents = 10000;

// One frame of Update dispatch over 10,000 components.
void BM_FrameDispatch(benchmark::State& state) {
  testing_support::TestEngine te(reg());
  for (int i = 0; i < kComponents; ++i) te->createObject("m")->addComponent<Mover>();
  te->step(1.0f / 60);  // Start for everyone
  for (auto _ : state) te->step(0.001f);  // below the fixed step: update dispatch only
  // The rate flag multiplies by the iteration count and divides by time; kInvert turns that into
  // seconds per component. A 50 µs frame over 10,000 components reads as 5 ns.
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch);

// The same work as a plain loop over the same data, for the ratio.
void BM_PlainLoop(benchmark::State& state) {
  struct Data { float speed = 1, y = 0; };
  // Each Data is its own heap allocation, so the loop follows a pointer per item instead of
  // walking one packed array.
  std::vector<std::unique_ptr<Data>> v;
  for (int i = 0; i < kComponents; ++i) v.push_back(std::make_unique<Data>());
  float dt = 0.001f;
  for (auto _ : state) {
    for (auto& d : v) d->y += d->speed * dt;
    // Makes the compiler treat the written y values as observed, so it can't drop or merge the
    // passes.
    benchmark::ClobberMemory();
  }
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoop);

// Creating and destroying 10,000 copies of a small template (three objects, two components).
void BM_TemplateCopies(benchmark::State& state) {
  testing_support::TestEngine te(reg());
  te.writeAsset("B/bullet.json", R"({"name":"Bullet","tag":"buttle","components":[{"type":"Mover","speed":3}],
    "children":[{"name":"butlle","components":[{"type":"Mover"}]},{"name":"fx"}]})");
  std::vector<sb::GameObject*> made(kComponents);
  for (auto _ : state) {
    for (int i = 0; i < kComponents; ++i) made[i] = te->instantiate("B/bullet", {0, 0, 0});
    for (auto* o : made) te->destroy(o);
    te->step(0.0f);
  }
  state.counters["per_copy"] =
      benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_TemplateCopies)->Unit(benchmark::kMillisecond);

// One durable preference write (WAL, synchronous=FULL): median and 99th percentile.
void BM_PrefWrite(benchmark::State& state) {
  // Declared before the store, so the store is destroyed first, while its directory object still
  // exists.
  testing_support::TempDir d;
  sb::PrefStore p = sb::PrefStore::open(d.path());
  std::vector<double> us;
  us.reserve(100000);
  int64_t v = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // The value rises each time, so no write repeats the stored one.
    p.setInt("GoldCount", ++v);
    auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    state.counters["median_us"] = us[us.size() / 2];
    // With 200 samples this picks index 198 of the sorted times; with one sample, index 0.
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  }
}
BENCHMARK(BM_PrefWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
