#pragma once
// The battle's port: what the ship, the shots and the enemies ask of the rest of the battle (the
// HUD, the wave controller, the spawners, the battle setup, the camera, physics contacts), in one
// place. The kinds sit below those rooms and include this header only; battle/waves/port.cpp,
// at the top of the battle, answers it.
//
// The HUD and the wave controller are handed out as plain components: an enemy keeps them in an
// sb::Ref<sb::Component> and passes them back. Every call taking one does nothing with nullptr
// (no HUD, no wave controller: a battle built by a test or a tool).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/resources_types.h"

namespace sb {
class Collider2D;
class Component;
class Engine;
class GameObject;
}  // namespace sb
class Player;

namespace battle_port {

// ---- Contacts, the ship and the enemies

// The object on the other side of a trigger contact.
sb::GameObject* contactObject(sb::Collider2D& other);
// The ship of a contacted hit box tagged "player" (the Player sits on the hit box's parent).
Player* playerOfHitBox(sb::GameObject& hitBox);
// The battle's ship: the one `self` sits under, else the first in the battle (nullptr without).
Player* ship(sb::Engine& engine, sb::GameObject& self);
// Enemydamage on the enemy of a contacted object tagged "enemy".
void hitEnemy(sb::GameObject& enemy, sb::Vec3 postion, float buttlePower);
// The ObjID of the enemy on `enemy`; nothing when it carries none.
std::optional<int64_t> enemyObjID(const sb::GameObject& enemy);
// The third boss's beam finished its sweep: the boss (the beam's parent) may move and aim again.
void bossBeamSwept(sb::GameObject& boss);

// ---- Battle HUD

// The battle HUD (UI_plane): one of them, nullptr without.
sb::Component* hud(sb::Engine& engine, bool includeInactive = false);
// The battle has been decided (won or lost) and its result panel counted the gold.
bool ended(const sb::Component* hud);
// Gold for the result panel's count.
void addGold(sb::Component* hud, int gold);
// A kill for the result panel's count (none once the battle has ended).
void countKill(sb::Component* hud);
// A floating number for a hit of `shown` on an enemy at `world` (critical hits in their digits).
void showEnemyDamage(sb::Component* hud, sb::Vec3 world, int shown, bool crit);
void gameWin(sb::Component* hud);
void gameFail(sb::Engine& engine);
void openEventUI(sb::Engine& engine, const std::vector<int>* list);
// A floating number over the ship for a hit of `damage`.
void showPlayerDamage(sb::Engine& engine, sb::Vec3 world, int damage);

// ---- Wave controller, spawners, battle setup

// The wave controller (GameLevel): one of them, nullptr without.
sb::Component* waves(sb::Engine& engine);
// An enemy of model `id` died (the wave controller counts its turn down).
void reportKill(sb::Component* waves, int id);
// Spawning on or off (the level-up choice and the pause hold it, the end stops it).
void setCanGenerate(sb::Engine& engine, bool on);
// Plays `clip` on the battle setup's voice (its audio source), when there is one.
void playSetupVoice(sb::Engine& engine, const sb::ClipRef& clip);
// Every scene-placed spawner waiting in its Nothing state starts the next boss cycle.
void startNextBossCycle(sb::Engine& engine);

// ---- The field

// World point of the play field's top-right corner (the reference screen's, on every window
// shape), through the main camera.
sb::Vec2 screenCornerWorld(sb::Engine& engine);

}  // namespace battle_port

// Two counters shared by the scene-placed spawner and the turret enemies. Set once per run.
struct Plane_Gameclass {
  static int ATenemymount;  // turret enemies alive that the older spawner waits for
  static int ATenemyboss;   // bosses still to beat in a turret-spawner battle
};
