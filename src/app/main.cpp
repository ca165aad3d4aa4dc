// skybreak: the desktop game, the headless runner and the asset validator.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iostream>

#ifdef __ANDROID__
#include <SDL_main.h>  // SDL's activity calls the game's main as SDL_main
#endif

#include "ads/ad_callback_panel.h"
#include "app/options.h"
#include "app/run.h"
#include "game.h"
#include "platform/engine.h"
#include "platform/host/host_platform.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "platform/replay.h"
#include "platform/wall_clock.h"
#include "sim/simulate.h"

namespace fs = std::filesystem;

namespace {
fs::path assetRoot(const AppOptions& o) {
  if (!o.assets.empty()) return o.assets;
  if (const char* env = std::getenv("SKYBREAK_ASSETS"); env && *env) return env;
  return SKYBREAK_SOURCE_ASSETS;
}

// Why progress cannot be kept in the data folder, or "" when it can. Asked before the store is
// opened, whose own word for a folder it may not write in is "unable to open database file".
std::string dataFolderProblem(const fs::path& dir, std::error_code made) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec))
    return "cannot make the data folder " + dir.string() + ": " + (made ? made.message() : "not a folder") +
           " (--data-dir or SKYBREAK_DATA_DIR chooses another)";
  if (::access(dir.c_str(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    return "the data folder " + dir.string() + " is read-only: progress cannot be saved there " +
           "(--data-dir or SKYBREAK_DATA_DIR chooses another)";
  return "";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "simulate") return sim::runSimulate(argc, argv, std::cout, std::cerr);
  AppOptions o;
  std::string err = parseOptions(argc, argv, o);
  if (!err.empty()) {
    std::cerr << "skybreak: " << err << "\n" << kUsage;
    return 2;
  }
  if (o.help) {
    std::cout << kUsage;
    return 0;
  }
  fs::path assets = assetRoot(o);
  if (o.validate) {
    int problems = validateAssets(assets, std::cout);
    if (problems > 0) {
      std::cout << problems << " problem(s) found in " << assets.string() << "\n";
      return 1;
    }
    std::cout << "assets OK\n";
    return 0;
  }

  // A replay starts as the recorded run did: its seed, saves, clock, first scene and ads.
  std::optional<sb::ReplayStart> replay;
  if (!o.replay.empty()) {
    std::ifstream in(o.replay, std::ios::binary);
    if (!in) {
      std::cerr << "skybreak: cannot read the recording " << o.replay << "\n";
      return 2;
    }
    try {
      replay = sb::readReplayStart(in);
      o.seed = replay->seed;
      o.scene = replay->scene;
      o.levelText = replay->app.value("level", std::string());
      if (!o.levelText.empty()) o.level = std::stoi(o.levelText);
      o.ads = replay->app.value("ads", o.ads);
      if (const auto it = replay->app.find("safe_area"); it != replay->app.end()) {
        const std::vector<float> e = it->get<std::vector<float>>();
        if (e.size() != 4) throw sb::ReplayError("safe_area holds four insets");
        o.safeArea = sb::EdgeInsets{e[0], e[1], e[2], e[3]};
      }
      if (!sb::parseAdOutcome(o.ads)) throw sb::ReplayError("unknown ads outcome " + o.ads);
    } catch (const std::exception& e) {
      std::cerr << "skybreak: " << o.replay << ": " << e.what() << "\n";
      return 2;
    }
  }

  fs::path dataDir = o.dataDir.empty() ? sb::defaultDataDir() : fs::path(o.dataDir);
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (std::string why = dataFolderProblem(dataDir, ec); !why.empty()) {
    std::cerr << "skybreak: " << why << "\n";
    return 1;
  }
  sb::logging::setFile((dataDir / "skybreak.log").string());
  if (!o.script.empty()) sb::logging::setQuiet(true);  // the script's output is JSON lines only

  try {
    // A replay plays on a copy of the recorded saves in memory: the player's own are not touched.
    sb::PrefStore prefs = replay ? sb::PrefStore::inMemory()
                                 : sb::PrefStore::openOrRecover(dataDir);  // a damaged file: the newest good backup
    if (replay) {
      replay->restorePrefs(prefs);
      sb::wallclock::hold(replay->clockMs);
    }
    uint64_t seed = o.seed ? *o.seed
                           : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::optional<sb::ReplayStart> record;
    if (!o.record.empty()) {
      record.emplace();
      record->seed = seed;
      record->clockMs = sb::wallclock::nowMs();
      record->prefs = sb::ReplayStart::snapshot(prefs);
      record->app = {{"level", o.levelText}, {"ads", o.ads}};
      if (o.safeArea)
        record->app["safe_area"] = {o.safeArea->top, o.safeArea->right, o.safeArea->bottom, o.safeArea->left};
    }
    sb::Engine engine(gameRegistry(), sb::Resources(sb::assetSource(assets)), &prefs, seed);
    sb::Physics2D::install(engine);
    // The host activity sends its callbacks to the ad layer's receiver object.
    sb::HostBridge::install(engine, sb::makePlatformHost(*sb::parseAdOutcome(o.ads)),
                            AdCallBackPanel::kReceiverName);
    bootGame(engine);
    return runApp(engine, o, dataDir, record ? &*record : nullptr, replay ? &*replay : nullptr);
  } catch (const std::exception& e) {
    std::cerr << "skybreak: " << e.what() << "\n";
    sb::log(std::string("fatal: ") + e.what());
    return 1;
  }
}
