#pragma once
// Shared fixtures: an engine over a throw-away asset folder, and the shipped assets.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace testing_support {

// A fresh temporary directory, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the directory (creating folders) and returns its path.
  std::filesystem::path write(const std::string& rel, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path shippedAssets() { return SKYBREAK_SOURCE_ASSETS; }
// The game's font file among the shipped assets (copied there by the build).
inline std::filesystem::path shippedFont() { return shippedAssets() / "Font/main.ttc"; }
// Copies the game's font into an asset folder as its "Font/main".
void copyShippedFont(const std::filesystem::path& assets);

// Copies a folder of the shipped assets ("Art") into an asset folder, with the pictures the build
// rendered from its SVG sprites at their own size (Raster/1x/Art): sprites drawn at other sizes
// are drawn from those.
void copyShippedFolder(const std::filesystem::path& assets, const std::string& folder);

// A PNG picture of w x h pixels in one colour (0xRRGGBB), as the game's pictures are stored.
std::string pngPicture(int w, int h, uint32_t rgb);
// A sprite as the build renders one from an SVG source: "Raster/<density>/<path>.png" under the
// asset folder for every density the game knows, each its own size (w x h at 1x) scaled.
void writeRenderedSprite(const std::filesystem::path& assets, const std::string& path, int w, int h, uint32_t rgb);

// After every frame of every TestEngine made while a reporter is set, the engine's consistency
// check (Engine::checkConsistency) runs and each problem goes to the reporter, with the frame
// number. The test suite sets one that fails the running test; benchmarks set none, so their
// frames carry no check.
void setConsistencyReporter(std::function<void(const std::string&)> report);

// An engine over its own asset folder (write templates into assets()) with an in-memory store.
struct TestEngine {
  explicit TestEngine(const sb::Registry& registry = gameRegistry(), uint64_t seed = 1);
  explicit TestEngine(const std::filesystem::path& assetRoot, const sb::Registry& registry = gameRegistry(),
                      uint64_t seed = 1);
  TempDir dir;
  sb::PrefStore prefs = sb::PrefStore::inMemory();
  std::unique_ptr<sb::Engine> engine;
  std::filesystem::path assets() const { return dir.path() / "assets"; }
  void writeAsset(const std::string& rel, const std::string& text) const { dir.write("assets/" + rel, text); }
  void useShippedFont() const { copyShippedFont(assets()); }
  sb::Engine* operator->() { return engine.get(); }
  sb::Engine& operator*() { return *engine; }
};

}  // namespace testing_support
