/*
 * Runs two independent attack timers beside the boss's wandering and minion calls. The first fires
 * a single shell; the second shows the warning lines from 8 to 10 s, then hides them, fires the
 * fan and restarts. Neither attack stops the movement.
 */
#include "battle/enemies/enemy3001.h"

#include <string>

#include "battle/shots/enemy_bullet3001_2.h"
#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"

SB_DEFINE_COMPONENT(Enemy3001)

void Enemy3001::Start() {
  Boss::Start();
  // Entries already in the list are dropped so that index k is the line of fan shot k.
  lineRendererlist.clear();
  for (int k = 0; k < kFan; ++k) {
    sb::GameObject* o = engine().createObject("Line_" + std::to_string(k), &gameObject());
    o->transform().localPosition = {0, 0, 0};
    lineRendererlist.emplace_back(enemy_kit::warningLine(*o, rayColor, rayWidth));
  }
}

sb::Vec3 Enemy3001::muzzle() const { return bulletPos ? bulletPos->transform().position() : transform().position(); }

void Enemy3001::Update() {
  if (isDead()) return;
  sb::Engine& eng = engine();
  const float dt = eng.time().deltaTime;
  // 1. the aimed shell (it turns itself towards the ship)
  skill1Time += dt;
  if (skill1Time > kShellEvery) {
    enemy_kit::fire(eng, "EnemyBullet/EnemyBullet3001_1", muzzle(), 0, 6, atk);
    skill1Time = 0;
  }
  // 2. the warning lines, then 3. the fan along them
  skill2Time += dt;
  const float a = static_cast<float>(angle);
  if (skill2Time > kWarnFrom && skill2Time <= kFanEvery) {
    const sb::Vec3 pos = transform().position();
    // The aim is refreshed each frame, so the lines follow the ship. With a step of 12, k = 0 is
    // turned by -36 degrees, k = 3 by 0 and k = 6 by +36.
    postionvalue = enemy_kit::aimAt(findPlayer(), pos);
    for (int k = 0; k < kFan && k < static_cast<int>(lineRendererlist.size()); ++k)
      enemy_kit::showLine(lineRendererlist[k].get(), pos,
                          pos + enemy_kit::turned(postionvalue, static_cast<float>(k - 3) * a) * rayLength);
  } else if (skill2Time > kFanEvery) {
    for (auto& l : lineRendererlist) enemy_kit::hideLine(l.get());
    EnemyBullet3001_2* fan[kFan];
    for (int k = 0; k < kFan; ++k) {
      fan[k] = enemy_kit::shotOf<EnemyBullet3001_2>(enemy_kit::fire(eng, "EnemyBullet/EnemyBullet3001_2", muzzle(), 0, 6, atk));
      if (!fan[k]) continue;
      // Side and size are stored apart: k = 0 gets -1 and 36 degrees, k = 5 gets 1 and 24.
      fan[k]->left = k < 3 ? -1 : (k == 3 ? 0 : 1);
      fan[k]->angle = static_cast<float>(k < 3 ? 3 - k : k - 3) * a;
    }
    for (EnemyBullet3001_2* b : fan)
      if (b) b->Go();
    skill2Time = 0;
  }
  // 4.
  wander();
  minionCall(false);
}
