#pragma once
// The shipped ship and weapon templates with enemies that count the hits they take.
#include <cmath>
#include <vector>

#include "battle/enemies/enemy.h"
#include "platform/physics/physics.h"
#include "support/player_fixture.h"

namespace weapon_testing {

class WeaponTest : public player_testing::ShipTest {
 protected:
  static constexpr float kEnemyHp = 1e7f;

  // A still enemy of a regular model with a round body on the enemy layer.
  Enemy* enemyAt(sb::Vec3 pos, float radius = 0.3f) {
    sb::GameObject* o = te->createObject("enemy");
    o->setTag("enemy");
    o->transform().setPosition(pos);
    Enemy* e = o->addComponent<Enemy>();
    e->ID = 1001;
    e->ObjID = ++serial_ + 1001 * 10000;
    e->speed = 0;
    e->hp = kEnemyHp;
    e->def = 0;
    auto* c = o->addComponent<sb::CircleCollider2D>();
    c->radius = radius;
    c->setLayer("Enemy");
    return e;
  }

  // Hits of `power` an enemy has taken (no defence, no critical hits: see noCrits).
  static double hits(const Enemy* e, float power) {
    return (static_cast<double>(kEnemyHp) - e->hp) / enemyBaseDamage(0, power);
  }

  // The shipped ship, through its first frame, with no critical hits, no experience (a level
  // gained would pause the battle) and its main gun quiet (its shots would hit the enemies too).
  Player* readyShip(float atk = 10) {
    Player* p = spawnShip(1001, atk);
    frames(1);
    for (const sb::ObjRef& barrel : p->Buttle1001)
      if (barrel) barrel->setActive(false);
    p->critTimes = 0;
    p->expTimes = -1;
    return p;
  }

  // Takes weapon system `system` to `level` through the cards.
  static void levelTo(Player* p, int system, int level) {
    while (p->buttleLevellist[static_cast<size_t>(system - 1)] < level) p->ATKLevelUp(system);
  }

  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    te->findObjectsOfType(out);
    return out;
  }

 private:
  int serial_ = 0;
};

}  // namespace weapon_testing
