// Interface frames: the cost of a frame in which no label changed against one in which every
// label changed (each change rasterises that label again).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/frontend.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

// Three columns of 20 rows. The frame loop numbers labels within a block of 1000, so this must
// stay at or below 1000 for texts to remain unique.
constexpr int kLabels = 60;

// The labels are raw pointers to components living in the engine, so they are valid only until the
// destructor resets it.
struct Hud {
  fs::path dir;
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  sb::Frontend fe;
  std::vector<sb::Text*> labels;
  Hud() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("skybreak-bench-" + std::to_string(rd()));
    testing_support::copyShippedFont(dir);
    sb::logging::setQuiet(true);
    engine = std::make_unique<sb::Engine>(gameRegistry(), sb::Resources(dir), &prefs, 7);
    fe = sb::installHeadlessFrontend(*engine);
    sb::GameObject* canvas = engine->createObject("Canvas");
    canvas->addComponent<sb::Canvas>();
    for (int i = 0; i < kLabels; ++i) {
      sb::GameObject* o = engine->createObject("Label", canvas);
      auto* rt = o->addComponent<sb::RectTransform>();
      // Anchors and pivot all sit at the top left corner, so positions count from there and rows
      // go down with negative y.
      rt->anchorMin = rt->anchorMax = {0, 1};
      rt->pivot = {0, 1};
      // The integer division i / 3 gives the row: label 59 is in column 2, row 19, at x 720, y
      // -1730.
      rt->anchoredPosition = {static_cast<float>(20 + (i % 3) * 350), -20.0f - (i / 3) * 90.0f};
      rt->sizeDelta = {340, 80};
      auto* t = o->addComponent<sb::Text>();
      t->fontSize = 36;
      t->text = "等级：" + std::to_string(i);
      labels.push_back(t);
    }
    // This first drawing rasterises the labels outside the timing, so the unchanged case doesn't
    // pay for it.
    fe.renderer->renderToSurface(*engine);
  }
  ~Hud() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_FrameNoLabelChanged(benchmark::State& state) {
  Hud h;
  for (auto _ : state) benchmark::DoNotOptimize(h.fe.renderer->renderToSurface(*h.engine));
}
BENCHMARK(BM_FrameNoLabelChanged)->Unit(benchmark::kMillisecond);

void BM_FrameEveryLabelChanged(benchmark::State& state) {
  Hud h;
  int frame = 0;
  for (auto _ : state) {
    // Building the strings is kept out of the timing; only the drawing that follows is measured.
    state.PauseTiming();
    ++frame;
    // Frame 1 writes 1000 to 1059 and frame 2 writes 2000 to 2059, so no label ever gets a text
    // used before.
    for (size_t i = 0; i < h.labels.size(); ++i)
      h.labels[i]->text = "<color=#DAA741>金币</color> " + std::to_string(frame * 1000 + static_cast<int>(i));
    state.ResumeTiming();
    benchmark::DoNotOptimize(h.fe.renderer->renderToSurface(*h.engine));
  }
}
BENCHMARK(BM_FrameEveryLabelChanged)->Unit(benchmark::kMillisecond);

}  // namespace
