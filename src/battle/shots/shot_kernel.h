#pragma once
// The shot kernel: what every projectile kind of either side shares, in one place.
//
// A new projectile kind is a component whose own code is only its motion and its life time;
// everything else comes from here:
//   - spawning: `shot::spawn<MyKind>(engine, path, at)` copies the template, finds its "butlle"
//     child and returns the kind's component (a template without it throws ShotTemplateError
//     naming the template and the kind, after removing the half-made copy);
//   - leaving: `shot::outsidePlayfield` (the fixed playfield of the straight shots) or
//     `shot::Bounds` from `shot::screenBounds` (the screen, taken on the first frame), then
//     `shot::remove(gameObject())`, which removes the spawned copy, not just the "butlle" child;
//   - rebounding from the screen edges: `shot::rebound`;
//   - pulsed damage: `DamagePulse::advance` in FixedUpdate, then `shot::hit` in OnTriggerStay
//     while the pulse is on;
//   - contacts: `shot::classify` says who the other side is for a shot of the given side
//     (an enemy, the ship, the shield or an enemy shot), `shot::hit` delivers the damage
//     through Enemydamage or Playerdamage and says whom it hit;
//   - targets: `shot::nearestEnemy` (once per spawn or retarget, never per frame).
// A typical one-hit shot:
//     void OnTriggerEnter(sb::Collider2D& other) override {
//       if (shot::used(gameObject())) return;
//       if (shot::hit(other, player, transform().position(), buttlePower) != shot::Hit::None)
//         shot::remove(gameObject());
//     }
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "battle/shots/damage_pulse.h"
#include "battle/shots/projectile_common.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace sb { class Collider2D; }

namespace shot {

// ---- Leaving the field ------------------------------------------------------------------------

// The fixed playfield of the straight shots: x in [-3, 3], y in [-4.5, 4.5].
constexpr float kFieldHalfWidth = 3.0f;
constexpr float kFieldHalfHeight = 4.5f;
inline bool outsidePlayfield(sb::Vec3 p) {
  return p.x < -kFieldHalfWidth || p.x > kFieldHalfWidth || p.y > kFieldHalfHeight || p.y < -kFieldHalfHeight;
}

// The screen in world units (from the main camera's top-right corner), mirrored about the centre.
struct Bounds {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool outside(sb::Vec3 p) const { return p.x < minX || p.x > maxX || p.y > maxY || p.y < minY; }
};
Bounds screenBounds(sb::Engine& engine);

// Removes the shot: its spawned copy when the component sits on the template's "butlle" child.
inline void remove(sb::GameObject& self) { self.engine().destroy(&projectile::removable(self)); }
// True once the shot has been removed this frame (later contacts of the same step do nothing).
inline bool used(sb::GameObject& self) { return projectile::removable(self).destroyPending(); }

// Rebound from the screen edges: crossing a side edge mirrors the rotation (z -> -z), crossing
// the top or bottom turns it to 180 - z; the shot is put back onto the crossed edge. Returns true
// when it rebounded.
bool rebound(sb::Transform& t, const Bounds& b);

// ---- Contacts ---------------------------------------------------------------------------------

enum class Hit { None, Enemy, Ship, Shield, EnemyShot };

// Who the other side of a contact is for a shot of the given side: a player shot meets enemies
// ("enemy") and enemy shots ("buttle" with an enemy-owned buttle); an enemy shot meets the ship's
// hit box ("player") and its shield ("Dun"). Anything else is None.
Hit classify(sb::GameObject& other, bool player);
Hit classify(sb::Collider2D& other, bool player);

// Delivers a hit of `power` from `postion` when the other side is an enemy (Enemydamage) or the
// ship (Playerdamage) and returns whom it hit; shields and enemy shots are only reported (the
// kind decides what they do), everything else is None.
Hit hit(sb::Collider2D& other, bool player, sb::Vec3 postion, float power);
// The same for a contact already classified as Enemy or Ship.
void deliver(sb::GameObject& other, Hit who, sb::Vec3 postion, float power);

// ---- Targets ----------------------------------------------------------------------------------

// The nearest object tagged "enemy", walked in the engine's order; a strictly smaller distance
// replaces the best so far, starting from 9999 (ties keep the earlier one). `skipObjID` leaves
// out the enemy of that ObjID (the current target of a seeker). nullptr when there is none.
constexpr int64_t kNoEnemy = INT64_MIN;
sb::GameObject* nearestEnemy(sb::Engine& engine, sb::Vec3 from, int64_t skipObjID = kNoEnemy);
// The number of live enemies and, when there is exactly one, it (nullptr otherwise).
size_t enemyCount(sb::Engine& engine, sb::GameObject** only = nullptr);
// ObjID of an enemy object (kNoEnemy when it has no Enemy).
int64_t enemyId(sb::GameObject& enemy);

// ---- Spawning ---------------------------------------------------------------------------------

struct ShotTemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The projectile component of type `type` on the copy's "butlle" child; throws ShotTemplateError
// naming the template and the kind (and removes the copy) when there is none.
sb::Component& butlleOf(sb::GameObject& copy, std::string_view path, const sb::TypeInfo& type);

template <class T>
struct Spawned {
  sb::GameObject* root = nullptr;  // the copy
  T* shot = nullptr;               // its projectile component, never null
  T* operator->() const { return shot; }
};

// Copies the template at `at`, rotated by `rotation` degrees (under `parent` when given), and
// returns the copy and its projectile component.
template <class T>
Spawned<T> spawn(sb::Engine& engine, std::string_view path, sb::Vec3 at, float rotation = 0,
                 sb::GameObject* parent = nullptr) {
  sb::GameObject* copy = engine.instantiate(path, at, rotation, parent);
  return {copy, static_cast<T*>(&butlleOf(*copy, path, T::staticType()))};
}

}  // namespace shot
