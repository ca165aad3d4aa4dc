#include "app/run.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <iostream>

#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace {

// The first scene: a battle for --level, the named one, or the start-up scene.
std::string firstScene(sb::Engine& engine, const AppOptions& o) {
  if (o.level) {
    if (const sb::TypeInfo* gm = engine.registry().find("GameManager")) {
      if (sb::Component* c = engine.findObjectOfType(*gm, true)) {
        if (const sb::FieldInfo* f = gm->findField("selectLevel")) f->set(*c, *o.level, sb::LoadContext{&engine, {}});
      }
    }
    return "1";
  }
  if (!o.scene.empty()) return o.scene;
  return "main";
}

sb::AutomationHooks makeHooks(sb::Engine& engine) {
  sb::AutomationHooks h;
  (void)engine;
  return h;
}

int runHeadless(sb::Engine& engine, const AppOptions& o, const std::string& scene) {
  engine.loadScene(scene);
  engine.step(0);
  if (!o.script.empty()) {
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "skybreak: cannot read script " << o.script << "\n";
      return 2;
    }
    sb::Automation driver(engine, std::cout, makeHooks(engine));
    int failures = driver.run(in);
    return failures == 0 ? 0 : 1;
  }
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
  return 0;
}

}  // namespace

int runApp(sb::Engine& engine, const AppOptions& o, const std::filesystem::path& dataDir) {
  (void)dataDir;
  std::string scene = firstScene(engine, o);
  if (!o.headless) {
    std::cout << "no window yet: running headless\n";
  }
  return runHeadless(engine, o, scene);
}
