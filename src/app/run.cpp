#include "app/run.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <iostream>

#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/render/frontend.h"
#include "platform/render/window.h"
#include "platform/replay.h"
#include "state/game_manager.h"

namespace {

// The first scene: a battle for --level, the named one, or the start-up scene. Empty, with the
// reason in *error, when --level names no level of the table.
std::string firstScene(sb::Engine& engine, const AppOptions& o, std::string* error) {
  if (!o.levelText.empty()) {
    GameManager* gm = GameManager::Instance;
    std::string range = gm ? gm->levelRangeText() : "the level table";
    if (!o.level) {
      *error = "--level " + o.levelText + " is not a level number: choose a level from " + range;
      return "";
    }
    if (gm) {
      std::string why = gm->levelRangeError(*o.level);
      if (!why.empty()) {
        *error = "--level " + o.levelText + ": " + why;
        return "";
      }
      gm->selectLevel = *o.level;
    }
    return "1";
  }
  if (!o.scene.empty()) return o.scene;
  // The start-up scene: loading screen, consent, then the hub (or the first battle).
  return "loading";
}

sb::AutomationHooks makeHooks(sb::Engine& engine) { return sb::frontendHooks(engine); }

// Writes a screenshot of the current frame; reports a failure on stderr.
bool writeScreenshot(sb::Engine& engine, const std::string& file) {
  auto hooks = makeHooks(engine);
  std::string err;
  if (hooks.screenshot(file, &err)) return true;
  std::cerr << "skybreak: screenshot: " << err << "\n";
  return false;
}

// With --record: the recorder, installed on the input service before the first frame.
bool startRecording(sb::Engine& engine, const AppOptions& o, sb::ReplayStart* record, const std::string& scene) {
  if (!record) return true;
  auto out = std::make_unique<std::ofstream>(o.record, std::ios::binary | std::ios::trunc);
  if (!*out) {
    std::cerr << "skybreak: cannot write the recording " << o.record << "\n";
    return false;
  }
  record->scene = scene;
  sb::InputRecorder::install(engine, std::move(out), *record);
  return true;
}

int runScript(sb::Engine& engine, const AppOptions& o) {
  std::ifstream in(o.script);
  if (!in) {
    std::cerr << "skybreak: cannot read script " << o.script << "\n";
    return 2;
  }
  sb::Automation driver(engine, std::cout, makeHooks(engine));
  int failures = driver.run(in);
  return failures == 0 ? 0 : 1;
}

// --replay: the recorded frames, then the script (if any) on the last of them.
int runReplay(sb::Engine& engine, const AppOptions& o, const sb::ReplayStart& start) {
  std::ifstream in(o.replay, std::ios::binary);
  int64_t frames = 0;
  try {
    sb::readReplayStart(in);  // already read by the start-up: skipped here
    frames = sb::playReplay(engine, in, start);
  } catch (const sb::ReplayError& e) {
    std::cerr << "skybreak: " << o.replay << ": " << e.what() << "\n";
    return 2;
  }
  if (!o.script.empty()) return runScript(engine, o);
  std::cout << "replayed " << frames << " frames; scene " << engine.sceneName() << "\n";
  return 0;
}

int runHeadless(sb::Engine& engine, const AppOptions& o, const std::string& scene, const std::string& screenshot,
                sb::ReplayStart* record, const sb::ReplayStart* replay) {
  sb::installHeadlessFrontend(engine);
  if (replay) engine.setScreenSize(replay->screenW, replay->screenH);
  else if (o.windowGiven) engine.setScreenSize(o.windowW, o.windowH);
  if (!startRecording(engine, o, record, scene)) return 2;
  engine.loadScene(scene);
  if (replay) {
    int rc = runReplay(engine, o, *replay);
    if (rc == 0 && !screenshot.empty() && !writeScreenshot(engine, screenshot)) return 1;
    return rc;
  }
  engine.step(0);
  if (!o.script.empty()) return runScript(engine, o);
  int frames = o.frames >= 0 ? o.frames : 180;
  if (o.realClock) {
    // Frames follow the wall clock (capped at 60 a second), for watching logs live.
    auto last = std::chrono::steady_clock::now();
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
      std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
      auto now = std::chrono::steady_clock::now();
      engine.step(std::chrono::duration<float>(now - last).count());
      last = now;
    }
  } else {
    engine.runFrames(frames);
  }
  std::cout << "ran " << frames << " frames of scene " << engine.sceneName() << "\n";
  if (!screenshot.empty() && !writeScreenshot(engine, screenshot)) return 1;
  return 0;
}

int runWindowed(sb::Engine& engine, sb::Window& window, const AppOptions& o, const std::string& scene,
                sb::ReplayStart* record) {
  window.install(engine);
  if (!startRecording(engine, o, record, scene)) return 2;
  engine.loadScene(scene);
  int rc = window.run(engine, o.frames);
  if (!o.screenshot.empty() && !writeScreenshot(engine, o.screenshot)) return 1;
  return rc;
}

}  // namespace

int runApp(sb::Engine& engine, const AppOptions& o, const std::filesystem::path& dataDir, sb::ReplayStart* record,
           const sb::ReplayStart* replay) {
  if (o.safeArea) sb::ScreenInsets::of(engine).setSimulated(*o.safeArea);
  std::string why;
  std::string scene = firstScene(engine, o, &why);
  if (scene.empty()) {
    std::cerr << "skybreak: " << why << "\n";
    return 2;
  }
  std::string screenshot = o.screenshot;
  int rc = -1;
  if (!o.headless) {
    std::string why;
    if (auto window = sb::Window::open(o.windowW, o.windowH, "Skybreak 破空", &why)) {
      rc = runWindowed(engine, *window, o, scene, record);
    } else {
      // No display: the command still runs, headless, and leaves a picture of its first screen.
      if (screenshot.empty()) screenshot = (dataDir / "first_screen.png").string();
      std::cout << "no display (" << why << "): running headless; first screen saved to " << screenshot << "\n";
    }
  }
  if (rc < 0) rc = runHeadless(engine, o, scene, screenshot, record, replay);
  if (sb::InputRecorder* recorder = engine.system<sb::InputRecorder>(); recorder && !recorder->finish()) {
    std::cerr << "skybreak: writing the recording " << o.record << " failed\n";
    if (rc == 0) rc = 1;
  }
  return rc;
}
