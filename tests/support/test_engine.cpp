/*
 * Builds what engine tests run on: temporary folders, copies of shipped assets, generated
 * pictures, and engines with physics installed. Both TestEngine constructors end by adding the
 * per-frame consistency check, which happens only if a reporter is already set, so the reporter
 * has to come before the engine.
 */
#include "support/test_engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <random>

#include "platform/physics/physics.h"
#include "platform/render/texture_cache.h"

namespace testing_support {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  path_ = fs::temp_directory_path() / ("skybreak-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempDir::write(const std::string& rel, const std::string& text) const {
  fs::path p = path_ / rel;
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // path is returned.
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

void copyShippedFont(const fs::path& assets) {
  fs::create_directories(assets / "Font");
  fs::copy_file(shippedFont(), assets / "Font/main.ttc", fs::copy_options::overwrite_existing);
}

void copyShippedFolder(const fs::path& assets, const std::string& folder) {
  // Without an overwrite option, copying onto files that already exist throws, so copy each folder
  // once per asset folder.
  fs::copy(shippedAssets() / folder, assets / folder, fs::copy_options::recursive);
  const fs::path rendered = shippedAssets() / "Raster/1x" / folder;
  // Folders with no rendered pictures are normal and skip this part.
  if (fs::is_directory(rendered)) {
    fs::create_directories(assets / "Raster/1x");
    fs::copy(rendered, assets / "Raster/1x" / folder, fs::copy_options::recursive);
  }
}

std::string pngPicture(int w, int h, uint32_t rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The top byte is alpha, forced to opaque: 0x00FF00 is filled as 0xFF00FF00.
  SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
  // Room for the picture stored without any compression, and its chunks.
  std::string out(static_cast<size_t>(w + 1) * static_cast<size_t>(h) * 4 + 65536, '\0');
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  // The final 0 leaves the stream open, because its position gives the PNG's length below. A
  // failed save yields an empty string.
  bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
  out.resize(ok ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

void writeRenderedSprite(const fs::path& assets, const std::string& path, int w, int h, uint32_t rgb) {
  for (const sb::SpriteDensity& d : sb::kSpriteDensities) {
    fs::path file = assets / "Raster" / d.name / (path + ".png");
    fs::create_directories(file.parent_path());
    // Rounds to the nearest pixel and never goes below 1: at a scale of 1.5 a width of 5 becomes
    // 8.
    std::ofstream(file, std::ios::binary) << pngPicture(std::max(1, static_cast<int>(std::lround(w * d.scale))),
                                                        std::max(1, static_cast<int>(std::lround(h * d.scale))), rgb);
  }
}

namespace {
// Held inside a function so that it is constructed on first use, whatever the order of static
// initialisation.
std::function<void(const std::string&)>& reporter() {
  static std::function<void(const std::string&)> r;
  return r;
}

// Runs the consistency check once each frame is over.
class FrameCheck : public sb::EngineSystem {
 public:
  void frameDone(sb::Engine& e) override {
    // Asked again each frame, since the reporter may have been cleared after this engine was made.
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
  // The engine gets the address of prefs, which is declared before it and so outlives it.
  engine = std::make_unique<sb::Engine>(registry, sb::Resources(assets()), &prefs, seed);
  sb::Physics2D::install(*engine);
  installChecks(*engine);
}

// Reads the given folder in place, so assets() is not created here and files written there are not
// seen by this engine unless it is the same folder.
TestEngine::TestEngine(const fs::path& assetRoot, const sb::Registry& registry, uint64_t seed) {
  sb::logging::setQuiet(true);
  engine = std::make_unique<sb::Engine>(registry, sb::Resources(assetRoot), &prefs, seed);
  sb::Physics2D::install(*engine);
  installChecks(*engine);
}

}  // namespace testing_support
