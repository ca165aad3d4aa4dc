// The hub: loading the scene "main" (templates, labels, the first frame of every component), and
// one hub frame, simulation only, with both wall clocks running (energy regenerating, chest
// filling, their countdowns ticking). The counter prefWrites is the number of preference writes
// per frame: a frame that changes nothing writes nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

#include "game.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "screens/main_hub.h"
#include "state/game_manager.h"
#include "state/time_helper.h"
#include "support/test_engine.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int64_t kStart = 1'800'000'000;

struct Hub {
  Hub() {
    TimeHelper::SetClockOverride(kStart * 1000);
    // A returning player: energy regenerating, the chest filling.
    te.prefs.setInt("LastLoginTime", kStart - 100);
    te.prefs.setInt("EngryCount", 5);
    te.prefs.setInt("BoxStartTime", kStart - 100);
    te.prefs.setInt("GoldCount", 500);
    bootGame(*te);
    load();
  }
  ~Hub() { TimeHelper::SetClockOverride(std::nullopt); }
  void load() {
    te->loadScene("main");
    te->step(0);
    te->step(kFrame);
    if (!te->findObjectOfType<Main>()) throw std::runtime_error("the hub scene has no Main");
  }
  testing_support::TestEngine te{testing_support::shippedAssets()};
};

void BM_LoadHubScene(benchmark::State& state) {
  Hub hub;
  for (auto _ : state) hub.load();
  state.SetLabel("scene load + first frame");
}
BENCHMARK(BM_LoadHubScene)->Unit(benchmark::kMillisecond);

// The wall clock moves with the frames (a real minute every 3600 frames): the countdown labels
// change once a second and an energy point falls due every 180 seconds.
void BM_HubFrameClocksRunning(benchmark::State& state) {
  Hub hub;
  int64_t frame = 0;
  const uint64_t writesBefore = hub.te.prefs.writeCount();
  for (auto _ : state) {
    ++frame;
    TimeHelper::SetClockOverride(kStart * 1000 + frame * 1000 / 60);
    hub.te->step(kFrame);
  }
  state.counters["prefWrites"] = benchmark::Counter(static_cast<double>(hub.te.prefs.writeCount() - writesBefore) /
                                                    static_cast<double>(frame));
}
BENCHMARK(BM_HubFrameClocksRunning)->Unit(benchmark::kMicrosecond);

// The same second over and over: nothing changes, so nothing may be written.
void BM_HubFrameNothingChanges(benchmark::State& state) {
  Hub hub;
  int64_t frames = 0;
  const uint64_t writesBefore = hub.te.prefs.writeCount();
  for (auto _ : state) {
    hub.te->step(kFrame);
    ++frames;
  }
  const uint64_t writes = hub.te.prefs.writeCount() - writesBefore;
  state.counters["prefWrites"] = benchmark::Counter(static_cast<double>(writes));
  if (writes != 0) state.SkipWithError("a frame that changed nothing wrote to the preference store");
}
BENCHMARK(BM_HubFrameNothingChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
