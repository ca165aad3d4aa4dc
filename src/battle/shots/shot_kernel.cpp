/*
 * Decides whom a shot touches, passes on damage, finds targets and checks spawned copies. A
 * contact goes from hit through classify to deliver, so the side and tag rules sit in one place
 * and the damage calls in another. The target searches share one scratch list, and butlleOf either
 * returns a usable component or removes the copy and throws.
 */
#include "battle/shots/shot_kernel.h"

#include <cmath>
#include <vector>

#include "battle/core/port.h"
#include "battle/ship/player.h"
#include "battle/shots/buttle.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics.h"

namespace shot {

Bounds screenBounds(sb::Engine& engine) {
  const sb::Vec2 corner = battle_port::screenCornerWorld(engine);
  return {-corner.x, corner.x, -corner.y, corner.y};
}

bool rebound(sb::Transform& t, const Bounds& b) {
  const sb::Vec3 p = t.position();
  float z = std::fmod(t.rotation(), 360.0f);
  // fmod keeps the sign, so -30 becomes 330 and the angle lies in [0, 360).
  if (z < 0) z += 360.0f;
  // Sides come first and one call handles one edge: past a corner only x is corrected. A rotation
  // of 30 becomes -30.
  if (p.x < b.minX || p.x > b.maxX) {
    t.setRotation(-z);
    t.setPosition({p.x < b.minX ? b.minX : b.maxX, p.y, 0});
    return true;
  }
  if (p.y < b.minY || p.y > b.maxY) {
    // At the top or bottom, 30 becomes 150. The shot is placed exactly on the edge, which
    // Bounds::outside still counts as inside.
    t.setRotation(180.0f - z);
    t.setPosition({p.x, p.y < b.minY ? b.minY : b.maxY, 0});
    return true;
  }
  return false;
}

Hit classify(sb::GameObject& other, bool player) {
  if (player) {
    if (other.compareTag("enemy")) return Hit::Enemy;
    // The tag alone is not enough: the object must also carry a buttle that is not the player's,
    // so the player's own shots give None.
    if (other.compareTag("buttle"))
      if (auto* b = other.getComponent<buttle>(); b && !b->player) return Hit::EnemyShot;
    return Hit::None;
  }
  if (other.compareTag("player")) return Hit::Ship;
  if (other.compareTag("Dun")) return Hit::Shield;
  return Hit::None;
}

Hit classify(sb::Collider2D& other, bool player) {
  sb::GameObject* obj = battle_port::contactObject(other);
  return obj ? classify(*obj, player) : Hit::None;
}

void deliver(sb::GameObject& other, Hit who, sb::Vec3 postion, float power) {
  // Only Enemy and Ship cause an effect here; with other values the call does nothing.
  if (who == Hit::Enemy) {
    battle_port::hitEnemy(other, postion, power);
    sb::playSound(other.engine(), "Sound/hit", 0.35f);  // the clip's voice limit keeps crowds quiet
  } else if (who == Hit::Ship) {
    // Without a Player for this hit box no damage is dealt, though hit still reports Ship.
    if (Player* ship = battle_port::playerOfHitBox(other)) ship->Playerdamage(postion, power);
  }
}

Hit hit(sb::Collider2D& other, bool player, sb::Vec3 postion, float power) {
  sb::GameObject* obj = battle_port::contactObject(other);
  if (!obj) return Hit::None;
  const Hit who = classify(*obj, player);
  deliver(*obj, who, postion, power);
  return who;
}

namespace {
// One list reused by every search: searches happen once per spawn or retarget on the main
// thread, and the list keeps its capacity so a search does not allocate.
std::vector<sb::GameObject*>& enemyScratch() {
  // Each call clears the same list, so a result must be used up before the next search starts.
  static std::vector<sb::GameObject*> list;
  list.clear();
  return list;
}
}  // namespace

int64_t enemyId(sb::GameObject& enemy) {
  return battle_port::enemyObjID(enemy).value_or(kNoEnemy);
}

sb::GameObject* nearestEnemy(sb::Engine& engine, sb::Vec3 from, int64_t skipObjID) {
  std::vector<sb::GameObject*>& enemies = enemyScratch();
  engine.findAllWithTag("enemy", enemies);
  sb::GameObject* best = nullptr;
  // Also a range limit: an enemy 9999 or more units away is not chosen.
  float bestDistance = 9999;
  for (sb::GameObject* o : enemies) {
    // Enemies without an ObjID are kept, because their kNoEnemy can't equal a real skipObjID.
    if (skipObjID != kNoEnemy && enemyId(*o) == skipObjID) continue;
    const sb::Vec3 d = o->transform().position() - from;
    // Depth counts too, so enemies at another z seem farther away.
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = o;
    }
  }
  return best;
}

size_t enemyCount(sb::Engine& engine, sb::GameObject** only) {
  std::vector<sb::GameObject*>& enemies = enemyScratch();
  engine.findAllWithTag("enemy", enemies);
  // Overwrites the caller's pointer on every call, with nullptr for zero or several enemies.
  if (only) *only = enemies.size() == 1 ? enemies[0] : nullptr;
  return enemies.size();
}

sb::Component& butlleOf(sb::GameObject& copy, std::string_view path, const sb::TypeInfo& type) {
  sb::GameObject* b = copy.findChild("butlle");
  sb::Component* c = b ? b->getComponent(type) : nullptr;
  if (c) return *c;
  // Tells the two failures apart: the child is absent, or it lacks the component.
  const std::string what = b ? "its \"butlle\" child has no " + type.name : "it has no \"butlle\" child for its " + type.name;
  // Must come before the throw, or the unusable copy would stay in the scene.
  copy.engine().destroy(&copy);
  throw ShotTemplateError("shot template \"" + std::string(path) + "\": " + what);
}

}  // namespace shot
