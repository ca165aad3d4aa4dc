#pragma once
// A battle over the shipped assets for the enemy kinds, bosses and enemy bullets: the game state
// booted, the shipped ship (optional), a wave controller and HUD when asked for, and helpers that
// run the clock frame by frame and list the enemy shots on the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemies/enemy.h"
#include "battle/hud/ui_plane.h"
#include "battle/ship/player.h"
#include "battle/shots/buttle.h"
#include "battle/waves/game_level.h"
#include "platform/engine.h"
#include "state/game_manager.h"
#include "support/test_engine.h"

namespace enemy_kinds {

constexpr float kFrame = 1.0f / 60.0f;

// One enemy shot on the field: its copy, the projectile on "butlle" and where it points.
struct Shot {
  sb::GameObject* copy = nullptr;
  sb::GameObject* body = nullptr;  // the "butlle" child (or the copy)
  buttle* b = nullptr;
  float rotation = 0;              // world rotation of the shot, 0..360
  sb::Vec3 position;
};

struct KindWorld {
  testing_support::TestEngine te{testing_support::shippedAssets()};
  GameManager* gm = nullptr;
  Player* ship = nullptr;

  KindWorld() {
    bootGame(*te.engine);
    gm = GameManager::Instance;
    gm->equipValue.assign(46, 0.0f);
    gm->selectLevel = 1;
  }

  sb::Engine& engine() { return *te.engine; }

  // The shipped ship at (x, y), made sturdy; its own guns are switched off so they leave the
  // enemies alone.
  Player* addShip(sb::Vec3 at = {0, -4, 0}) {
    ship = te->instantiate("Player/player1", at)->getComponent<Player>();
    te->runFrames(1);
    ship->playermaxlife = ship->Playerlife = 1e6f;
    ship->def = 0;
    std::vector<sb::GameObject*> kids(ship->gameObject().children().begin(), ship->gameObject().children().end());
    for (sb::GameObject* k : kids)
      if (!k->compareTag("player") && !k->compareTag("Dun")) k->setActive(false);
    return ship;
  }
  UI_plane* addHud() {
    UI_plane* ui = te->createObject("HUD")->addComponent<UI_plane>();
    return ui;
  }
  GameLevel* addLevel() { return te->createObject("Gamelevel")->addComponent<GameLevel>(); }

  // A copy of "Enemy/{model}" with the given attack, standing still unless speed is given.
  template <class T = Enemy>
  T* spawn(const std::string& model, sb::Vec3 at, float atk = 7, float speed = 0) {
    sb::GameObject* o = te->instantiate("Enemy/" + model, at);
    T* e = o->getComponent<T>();
    if (e) {
      e->atk = atk;
      e->speed = speed;
      e->hp = 1000;
    }
    return e;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) te->step(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Every enemy shot copy on the field (objects tagged "buttle" without a tagged parent).
  std::vector<Shot> shots() {
    std::vector<sb::GameObject*> all;
    te->findAllWithTag("buttle", all);
    std::vector<Shot> out;
    for (sb::GameObject* o : all) {
      if (o->destroyPending()) continue;
      if (o->parent() && o->parent()->compareTag("buttle")) continue;
      Shot s;
      s.copy = o;
      s.body = o->findChild("butlle") ? o->findChild("butlle") : o;
      s.b = s.body->getComponent<buttle>();
      float r = s.body->transform().rotation();
      while (r < 0) r += 360;
      while (r >= 360) r -= 360;
      s.rotation = r;
      s.position = s.body->transform().position();
      out.push_back(s);
    }
    return out;
  }
  size_t shotCount() { return shots().size(); }

  // Runs frame by frame for at most `limit` seconds until shots appear; returns the simulated
  // seconds it took (or -1).
  float secondsUntilShots(float limit) {
    const size_t before = shotCount();
    for (int f = 1; f <= static_cast<int>(limit * 60) + 1; ++f) {
      te->step(kFrame);
      if (shotCount() > before) return static_cast<float>(f) * kFrame;
    }
    return -1;
  }
  void clearShots() {
    std::vector<sb::GameObject*> all;
    te->findAllWithTag("buttle", all);
    for (sb::GameObject* o : all) te->destroy(o);
    te->step(0);
  }
};

// Angles compared on the circle.
inline float angleGap(float a, float b) {
  float d = a - b;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d < 0 ? -d : d;
}

}  // namespace enemy_kinds
