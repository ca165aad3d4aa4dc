#pragma once
// Small pieces the enemy kinds share: aiming at the ship, turning a shot along a direction,
// firing bullet templates, warning lines and the screen's bounds in world units.
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace sb {
class Engine;
class LineRenderer;
class Random;
}  // namespace sb
class Player;

namespace enemy_kit {

// Normalised direction from `from` to the ship; straight down without a ship (or on top of it).
sb::Vec3 aimAt(const Player* ship, sb::Vec3 from);
// The rotation (degrees) that turns an object's own down axis along d: the unsigned angle
// between straight down and d, negated when d points left.
float downRotation(sb::Vec3 d);
// d turned about the view axis by `degrees` (counter-clockwise).
sb::Vec3 turned(sb::Vec3 d, float degrees);
// A random direction sign: the sign of an integer from [-10, 10), 0 counting as +1.
int randomSign(sb::Random& r);

// The projectile of a copied bullet template: the component on its child "butlle" (or on the
// copy itself for single-object shots).
template <class T>
T* shotOf(sb::GameObject* copy) {
  if (!copy) return nullptr;
  if (sb::GameObject* child = copy->findChild("butlle"))
    if (T* t = child->getComponent<T>()) return t;
  return copy->getComponent<T>();
}

// Fires a bullet template: a copy at `at` turned by `rotation`, its projectile made an enemy
// shot with the given speed and power. Returns the copy.
sb::GameObject* fire(sb::Engine& engine, std::string_view path, sb::Vec3 at, float rotation, float speed, float power);

// A hidden warning line on `on` (its own line, or a new one).
sb::LineRenderer* warningLine(sb::GameObject& on, sb::Color color, float width);
void showLine(sb::LineRenderer* line, sb::Vec3 from, sb::Vec3 to);
void hideLine(sb::LineRenderer* line);

// True when a burst starting at `at` would appear on top of the ship (within kOnShip of it): a
// death ring there would hit at once with no chance to see it, so the kinds leave it out.
constexpr float kOnShip = 0.7f;
bool onShip(const Player* ship, sb::Vec3 at);

// World point of the screen's top-right corner.
sb::Vec2 screenCorner(sb::Engine& engine);

}  // namespace enemy_kit
