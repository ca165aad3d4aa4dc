/*
 * Alternates between wandering and charging, with isShoot choosing the branch in Update. Wandering
 * runs the timer and the warning line; charging leaves the timer alone until charge() clears
 * isShoot.
 */
#include "battle/enemies/enemy2003.h"

#include "battle/shots/enemy_kit.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"

SB_DEFINE_COMPONENT(Enemy2003)

void Enemy2003::Start() {
  startWander();
  y = 2.5f;
  const sb::Vec2 c = enemy_kit::screenCorner(engine());
  maxX = c.x;
  maxY = c.y;
  minX = -maxX;
  minY = -maxY;
  lineRenderer = enemy_kit::warningLine(gameObject(), rayColor, rayWidth);
}

void Enemy2003::Update() {
  if (isDead()) return;
  if (isShoot) {
    charge();
    return;
  }
  wander();
  bulletTime += engine().time().deltaTime;
  const sb::Vec3 pos = transform().position();
  if (bulletTime > kChargeAt) {
    // The aim is taken once more here and no longer follows the ship during the charge.
    postionvalue = enemy_kit::aimAt(findPlayer(), pos);
    enemy_kit::hideLine(lineRenderer.get());
    isShoot = true;
    bulletTime = 0;
  } else if (bulletTime > kAimAt) {
    const sb::Vec3 d = enemy_kit::aimAt(findPlayer(), pos);
    enemy_kit::showLine(lineRenderer.get(), pos, pos + d * rayLength);
  }
}

void Enemy2003::charge() {
  sb::Transform& t = transform();
  const sb::Vec3 p = t.position();
  if (p.x < minX) {
    t.setPosition({minX, p.y, 0});
    postionvalue.x = -postionvalue.x;
  } else if (p.x > maxX) {
    t.setPosition({maxX, p.y, 0});
    postionvalue.x = -postionvalue.x;
  } else if (p.y < minY) {
    t.setPosition({p.x, minY, 0});
    postionvalue.y = -postionvalue.y;
  } else if (p.y >= maxY) {
    t.setPosition({p.x, -5, 0});
  } else if (p.y >= y) {
    // isCanStop is set only below the home height, so a charge starting at y 3 first has to drop
    // under 2.5 and come back up before it ends.
    if (isCanStop) {
      isShoot = false;
      isCanStop = false;
    }
  } else {
    isCanStop = true;
  }
  t.translate(postionvalue * (kChargeSpeed * engine().time().deltaTime), sb::Space::Self);
}
