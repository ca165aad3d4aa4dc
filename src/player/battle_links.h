#pragma once
// The ship's and the projectiles' calls into the rest of the battle (enemies, HUD, wave
// controller, camera, physics contacts), gathered in one place.
#include <vector>

#include "platform/math.h"

namespace sb {
class Collider2D;
class Engine;
class GameObject;
}  // namespace sb
class Player;

namespace battle_links {

// The object on the other side of a trigger contact.
sb::GameObject* contactObject(sb::Collider2D& other);
// The ship of a contacted hit box tagged "player" (the Player sits on the hit box's parent).
Player* playerOfHitBox(sb::GameObject& hitBox);
// The battle's ship: the one `self` sits under, else the first in the battle (nullptr without).
Player* ship(sb::Engine& engine, sb::GameObject& self);
// Enemydamage on the enemy of a contacted object tagged "enemy".
void hitEnemy(sb::GameObject& enemy, sb::Vec3 postion, float buttlePower);

// Battle HUD and wave controller.
void gameFail(sb::Engine& engine);
void openEventUI(sb::Engine& engine, const std::vector<int>* list);
void setCanGenerate(sb::Engine& engine, bool on);
// A floating number over the ship for a hit of `damage`.
void showPlayerDamage(sb::Engine& engine, sb::Vec3 world, int damage);

// World point of the play field's top-right corner (the reference screen's, on every window
// shape), through the main camera.
sb::Vec2 screenCornerWorld(sb::Engine& engine);

}  // namespace battle_links
