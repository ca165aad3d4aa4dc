#pragma once
// The shipped battle scene "1" on a headless engine with pointer input, and the pieces the
// battle-flow tests look at.
#include <gtest/gtest.h>

#include <memory>

#include "battle/hud/event_ui.h"
#include "battle/hud/settlement_ui.h"
#include "battle/hud/ui_plane.h"
#include "battle/ship/player.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace battle_testing {

class BattleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    input = static_cast<sb::Input*>(te->addSystem(std::make_unique<sb::Input>()));
    bootGame(*te);
    gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    gm->selectLevel = 1;
    te->loadScene("1");
    te->step(0);
    te->step(kFrame);
    hud = te->findObjectOfType<UI_plane>(true);
    ASSERT_NE(hud, nullptr);
    panel = hud->eventUI ? hud->eventUI->getComponent<EventUI>() : nullptr;
    ASSERT_NE(panel, nullptr);
    settlement = hud->settleMentUI.get();
    ASSERT_NE(settlement, nullptr);
    ship = te->findObjectOfType<Player>();
    if (!ship) {
      // A ship that only holds data: its own frame never runs.
      sb::GameObject* o = te->createObject("ship");
      o->transform().setPosition({0, -4, 0});
      ship = o->addComponent<Player>();
      ship->setEnabled(false);
      hud->myplayer = ship;
    }
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) te->step(kFrame);
  }

  // The level-up as the experience logic opens it: time stopped, ship marked, spawning off.
  void openLevelUp(const std::vector<int>* list) {
    te->time().timeScale = 0;
    ship->isBreaking = true;
    hud->OpenEventUI(list);
    te->step(kFrame);
  }

  // A screen point (window pixels, y up) of a world point.
  sb::Vec2 screenOf(sb::Vec3 world) const {
    sb::Vec3 s = sb::Camera::main(*te.engine)->worldToScreenPoint(world);
    return {s.x, s.y};
  }

  // Presses and releases at a screen point through the input routing.
  void tap(sb::Vec2 screen) {
    input->dispatch(*te, {sb::PointerInput::Down, 0, screen});
    input->dispatch(*te, {sb::PointerInput::Up, 0, screen});
  }

  // The screen point at the centre of an interface object.
  sb::Vec2 centreOf(const sb::GameObject& o) const {
    sb::UINode n = sb::layoutOf(o);
    sb::Vec2 lo, hi;
    n.canvasRect(lo, hi);
    return sb::canvasToScreen(*te.engine, (lo + hi) * 0.5f);
  }

  static constexpr float kFrame = 1.0f / 60;
  testing_support::TestEngine te{testing_support::shippedAssets()};
  sb::Input* input = nullptr;
  GameManager* gm = nullptr;
  UI_plane* hud = nullptr;
  EventUI* panel = nullptr;
  SettleMentUI* settlement = nullptr;
  Player* ship = nullptr;
};

}  // namespace battle_testing
