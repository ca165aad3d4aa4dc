/*
 * Supplies the geometry, firing and warning-line helpers for enemy shots. A kind typically feeds
 * the direction from aimAt() into downRotation() to turn an object, or passes it through turned()
 * first to spread a fan. The functions keep no state of their own; lines and copies are handed
 * back to the caller.
 */
#include "battle/shots/enemy_kit.h"

#include <cmath>

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/buttle.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"

namespace enemy_kit {

sb::Vec3 aimAt(const Player* ship, sb::Vec3 from) {
  if (!ship) return {0, -1, 0};
  sb::Vec3 d = ship->transform().position() - from;
  d.z = 0;
  const float m = d.magnitude();
  // Written as a negated test so that a NaN length also falls back to straight down instead of
  // being divided by.
  if (!(m > 1e-6f)) return {0, -1, 0};
  return d / m;
}

float downRotation(sb::Vec3 d) {
  const float m = std::sqrt(d.x * d.x + d.y * d.y);
  if (!(m > 0)) return 0;
  // unsigned angle between (0, -1) and d
  float c = -d.y / m;
  // Rounding can push the cosine slightly past 1 or -1, where acos would give NaN.
  c = c > 1 ? 1 : (c < -1 ? -1 : c);
  const float a = std::acos(c) * sb::kRad2Deg;
  // For d = (1, 0) the cosine is 0 and the result 90; for (-1, 0) it is -90.
  return d.x < 0 ? -a : a;
}

sb::Vec3 turned(sb::Vec3 d, float degrees) {
  const sb::Vec2 v = sb::rotateDeg({d.x, d.y}, degrees);
  return {v.x, v.y, d.z};
}

bool onShip(const Player* ship, sb::Vec3 at) {
  if (!ship) return false;
  sb::Vec3 d = ship->transform().position() - at;
  d.z = 0;
  return d.sqrMagnitude() < kOnShip * kOnShip;
}

int randomSign(sb::Random& r) { return r.range(-10, 10) < 0 ? -1 : 1; }

sb::GameObject* fire(sb::Engine& engine, std::string_view path, sb::Vec3 at, float rotation, float speed, float power) {
  sb::GameObject* copy = engine.instantiate(path, at, rotation);
  // A copy without a buttle is still returned, with its speed, power and side untouched.
  if (buttle* b = shotOf<buttle>(copy)) {
    b->player = false;  // it hurts the ship
    b->speed = speed;
    b->buttlePower = power;
  }
  return copy;
}

sb::LineRenderer* warningLine(sb::GameObject& on, sb::Color color, float width) {
  sb::LineRenderer* line = on.getComponent<sb::LineRenderer>();
  if (!line) line = on.addComponent<sb::LineRenderer>();
  line->useWorldSpace = true;
  line->setColor(color);
  line->setWidth(width);
  line->sortingOrder = 5;
  // Stays hidden until showLine() has given it both end points.
  line->setEnabled(false);
  return line;
}

void showLine(sb::LineRenderer* line, sb::Vec3 from, sb::Vec3 to) {
  if (!line) return;
  line->setPosition(0, from);
  line->setPosition(1, to);
  if (!line->enabled()) line->setEnabled(true);
}

void hideLine(sb::LineRenderer* line) {
  if (line && line->enabled()) line->setEnabled(false);
}

sb::Vec2 screenCorner(sb::Engine& engine) { return battle_port::screenCornerWorld(engine); }

}  // namespace enemy_kit
