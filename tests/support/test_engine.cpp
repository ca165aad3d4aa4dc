/*
 * Sets up the engines that tests run on, each with a private temporary folder, a preference store
 * and 2D physics. One constructor creates an empty asset folder of its own, the other reads from a
 * folder the caller names. If a reporter is set when the engine is made, a FrameCheck system joins
 * it and passes on consistency problems after each frame.
 */
#include "support/test_engine.h"

#include <random>

#include "platform/physics/physics.h"

namespace testing_support {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  path_ = fs::temp_directory_path() / ("skybreak-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error_code a failed removal is ignored instead of thrown; an exception leaving a
  // destructor would end the whole test run.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempDir::write(const std::string& rel, const std::string& text) const {
  fs::path p = path_ / rel;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

void copyShippedFont(const fs::path& assets) {
  fs::create_directories(assets / "Font");
  // Overwriting lets a test copy the font twice; by default copy_file fails when the target
  // exists.
  fs::copy_file(shippedFont(), assets / "Font/main.ttc", fs::copy_options::overwrite_existing);
}

namespace {
std::function<void(const std::string&)>& reporter() {
  static std::function<void(const std::string&)> r;
  return r;
}

// Runs the consistency check once each frame is over.
class FrameCheck : public sb::EngineSystem {
 public:
  void frameDone(sb::Engine& e) override {
    // The reporter may have been cleared since this system was added.
    if (!reporter()) return;
    for (const std::string& p : e.checkConsistency())
      reporter()("after frame " + std::to_string(e.time().frameCount) + ": " + p);
  }
};

void installChecks(sb::Engine& e) {
  if (reporter()) e.addSystem(std::make_unique<FrameCheck>());
}
}  // namespace

void setConsistencyReporter(std::function<void(const std::string&)> report) { reporter() = std::move(report); }

TestEngine::TestEngine(const sb::Registry& registry, uint64_t seed) {
  fs::create_directories(assets());
  sb::logging::setQuiet(true);
  engine = std::make_unique<sb::Engine>(registry, sb::Resources(assets()), &prefs, seed);
  sb::Physics2D::install(*engine);
  installChecks(*engine);
}

TestEngine::TestEngine(const fs::path& assetRoot, const sb::Registry& registry, uint64_t seed) {
  sb::logging::setQuiet(true);
  engine = std::make_unique<sb::Engine>(registry, sb::Resources(assetRoot), &prefs, seed);
  sb::Physics2D::install(*engine);
  installChecks(*engine);
}

}  // namespace testing_support
