#pragma once
// The shipped hub scene "main" on a headless engine with pointer input, a fixed wall clock and a
// preference store the test prepares before the game starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"
#include "screens/main_hub.h"
#include "shared_ui/tips_ui.h"
#include "state/game_manager.h"
#include "state/time_helper.h"
#include "support/test_engine.h"

namespace hub_testing {

constexpr int64_t kNow = 1'800'000'000;  // the fixed "now" of every hub test (Unix seconds)
constexpr float kFrame = 1.0f / 60;

class HubScene : public ::testing::Test {
 protected:
  void TearDown() override { TimeHelper::SetClockOverride(std::nullopt); }

  // The saved state before start-up: a returning player by default (the hub was entered before).
  void save(const std::string& key, int64_t v) { te.prefs.setInt(key, v); }
  void setNow(int64_t unixSeconds) { TimeHelper::SetClockOverride(unixSeconds * 1000); }

  // Boots the game and opens the hub.
  void open() {
    setNow(now);
    input = static_cast<sb::Input*>(te->addSystem(std::make_unique<sb::Input>()));
    bootGame(*te);
    gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    te->loadScene("main");
    te->step(0);
    te->step(kFrame);
    hub = te->findObjectOfType<Main>(true);
    ASSERT_NE(hub, nullptr);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) te->step(kFrame);
  }
  // Moves the wall clock on and runs one frame.
  void advance(int64_t seconds) {
    now += seconds;
    setNow(now);
    te->step(kFrame);
  }

  sb::GameObject* find(const std::string& path) const { return te.engine->find(path, true); }
  bool shown(const std::string& path) const {
    sb::GameObject* o = find(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) const {
    sb::GameObject* o = find(path);
    sb::Text* t = o ? o->getComponent<sb::Text>() : nullptr;
    return t ? t->text : "<no label " + path + ">";
  }

  // A press and release at the centre of an interface object, through the input routing.
  void tap(const std::string& path) {
    sb::GameObject* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    sb::UINode n = sb::layoutOf(*o);
    sb::Vec2 lo, hi;
    n.canvasRect(lo, hi);
    sb::Vec2 p = sb::canvasToScreen(*te.engine, (lo + hi) * 0.5f);
    input->dispatch(*te, {sb::PointerInput::Down, 0, p});
    input->dispatch(*te, {sb::PointerInput::Up, 0, p});
    te->step(kFrame);
  }

  // Number of live tips on screen and the text of the newest.
  int tipCount() const {
    std::vector<TipsUI*> tips;
    te.engine->findObjectsOfType<TipsUI>(tips);
    int n = 0;
    for (TipsUI* t : tips) n += t->gameObject().destroyPending() ? 0 : 1;
    return n;
  }
  std::string lastTip() const {
    std::vector<TipsUI*> tips;
    te.engine->findObjectsOfType<TipsUI>(tips);
    sb::Text* label = tips.empty() ? nullptr : tips.back()->des.get();
    return label ? label->text : "";
  }

  int64_t pref(const std::string& key) const { return te.prefs.getInt(key, -1); }

  int64_t now = kNow;
  testing_support::TestEngine te{testing_support::shippedAssets()};
  sb::Input* input = nullptr;
  GameManager* gm = nullptr;
  Main* hub = nullptr;
};

}  // namespace hub_testing
